#pragma once

#include <string>
#include <vector>

// The server lists a post's or a photo group's pictures as one text, each path ended by ";".
struct PicturePaths {
    // Every path that a ";" ends, in order; a text after the last ";" is not a path.
    static std::vector<std::string> split(const std::string& list);
};
