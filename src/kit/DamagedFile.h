#pragma once

#include <filesystem>

namespace kit {

// A stored file found damaged is kept, with its bytes, beside its place rather than overwritten: someone
// may want it back.
class DamagedFile {
public:
    // Renames `file` to "<name>.damaged", numbered ("<name>.damaged.1", ...) when that exists, and returns
    // the new path. Throws std::runtime_error when it cannot be renamed.
    static std::filesystem::path moveAside(const std::filesystem::path& file);
};

} // namespace kit
