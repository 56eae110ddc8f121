/*
 * Renames a damaged file to the first free ".damaged" or ".damaged.N" name beside it.
 */
#include "kit/DamagedFile.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace kit {

std::filesystem::path DamagedFile::moveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".damaged";
    // symlink_status makes a dangling link count as taken. For example, with ".damaged" and
    // ".damaged.1" present, the file goes to ".damaged.2".
    for (int number = 1; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++number) {
        aside = file;
        aside += ".damaged." + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        throw std::runtime_error("kit: " + file.string() + " is damaged and cannot be moved aside to " +
                                 aside.string() + ": " + error.message());
    return aside;
}

} // namespace kit
