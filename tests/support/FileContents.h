#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace support {

// A file's bytes; "" when the file does not exist (tests check that some files stay absent).
inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace support
