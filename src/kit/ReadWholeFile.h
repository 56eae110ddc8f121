#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace kit {

// A file read whole unless it is longer than a limit.
struct BoundedFileRead {
    enum class Outcome { Read, CannotOpen, NotRegular, TooLarge, CannotRead };
    Outcome outcome = Outcome::CannotOpen;
    // The file's bytes, when read.
    std::string bytes;
    // Why it could not be opened or read.
    std::error_code error;

    // Why the file was not read, to follow its name in a message ("is not a regular file", "is longer than
    // 65536 bytes", ...); `maxBytes` is the limit it was read with.
    std::string problem(std::uintmax_t maxBytes) const;
};

// Reads a regular file of at most `maxBytes` bytes. A longer one is refused by its size before anything
// is read, and a file that grows past the limit while it is read is refused too: no file costs more than
// the limit. Other kinds of file (a folder, a FIFO, a device) are refused without waiting on them.
BoundedFileRead readWholeFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The bytes of a regular file, or std::nullopt when it cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace kit
