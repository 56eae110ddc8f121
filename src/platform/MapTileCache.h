#pragma once

#include "platform/HomeFolderReach.h"
#include "platform/MapTileKey.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The tiles fetched from the tile server, kept as {z}/{x}/{y}.png in one folder under the home. Only
// files of that form count and are removed, and nothing is reached through a link: when a folder on the
// way from the home is a link or no folder, the cache is unusable and nothing is read, written or removed
// there. Used from one thread at a time.
class MapTileCache {
public:
    static constexpr std::uintmax_t kCapBytes = 64 * 1024 * 1024;
    // No tile of 256 pixels square comes near this, compressed or not: a longer file is no tile.
    static constexpr std::uintmax_t kMaxTileBytes = 1u << 20;

    // `folder` lies under `home`.
    MapTileCache(std::filesystem::path home, std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }

    // The tile file's bytes; nullopt when there is none or the cache is unusable.
    std::optional<std::string> read(const MapTileKey& key) const;
    // Keeps the tile, then removes the oldest tiles while the cache is over its cap. Throws
    // std::system_error when the tile cannot be written, std::runtime_error when the cache is unusable.
    void write(const MapTileKey& key, const std::string& bytes);
    void remove(const MapTileKey& key) const;

private:
    // Walks the tiles, counting their bytes, and removes the oldest while they pass the cap.
    void trim();

    HomeFolderReach m_reach;
    std::filesystem::path m_folder;
    // The tiles' bytes as the last walk counted them, plus those written since: a write walks the cache
    // only when this passes the cap.
    std::optional<std::uintmax_t> m_bytes;
};

} // namespace platform
