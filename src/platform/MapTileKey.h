#pragma once

#include <compare>
#include <filesystem>
#include <string>

namespace platform {

// One tile of the XYZ grid: zoom level, column from the west, row from the north.
struct MapTileKey {
    int zoom = 0;
    int x = 0;
    int y = 0;

    // "{z}/{x}/{y}.png", where packages and the tile cache keep it.
    std::filesystem::path relativePath() const {
        return std::filesystem::path(std::to_string(zoom)) / std::to_string(x) / (std::to_string(y) + ".png");
    }

    auto operator<=>(const MapTileKey&) const = default;
};

} // namespace platform
