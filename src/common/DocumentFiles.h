#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Files in the application's documents folder.
struct DocumentFiles {
    // <home>/Documents/<name>.<type>, as a plain path (not escaped: it names a file, not an address).
    static std::filesystem::path GetPathByFileName(const std::string& name, const std::string& type);
    // The size in bytes of the file at `path`, or -1 when there is no file there.
    static std::int64_t getFileSize(const std::filesystem::path& path);
};
