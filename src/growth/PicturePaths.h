#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The server lists a post's or a photo group's pictures as one text, each path ended by ";".
struct PicturePaths {
    // The most pictures shown of one list: as many as a composer uploads. Every picture becomes views and
    // a download, and a list of a million ";" would build a million of them.
    static constexpr std::size_t kMostPictures = 6;

    // The first kMostPictures paths that a ";" ends, in order; a text after the last ";" is not a path.
    static std::vector<std::string> split(const std::string& list);
};
