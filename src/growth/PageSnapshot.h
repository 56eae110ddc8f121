#pragma once

#include <filesystem>

namespace kit {
class View;
}

// The picture of a page that a share carries: the view drawn at scale 1 and written as PNG whole or not
// at all, so that a reader never finds half a picture.
struct PageSnapshot {
    // False (and logged) when the picture could not be drawn or written.
    static bool save(kit::View& view, const std::filesystem::path& path);
};
