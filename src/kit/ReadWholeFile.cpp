/*
 * Reads a file into memory under a byte limit and reports why it could not. readWholeFileUpTo
 * opens the file without blocking, checks its kind and declared size through the descriptor, then
 * reads in fixed blocks while checking the running total again, so a file that grows during the
 * read is still cut off. readWholeFile takes the same path with the largest possible limit.
 * problem() turns a failed outcome into the tail of a message.
 */
#include "kit/ReadWholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

// errno is read right after the failing call; the generic category makes message() give the
// system's text for it.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Closes the descriptor on every return path, the early ones included; a failed open leaves -1,
// which is skipped.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::string BoundedFileRead::problem(std::uintmax_t maxBytes) const {
    switch (outcome) {
    case Outcome::Read:
        break;
    case Outcome::CannotOpen:
        return "cannot be opened (" + error.message() + ")";
    case Outcome::NotRegular:
        return "is not a regular file";
    case Outcome::TooLarge:
        return "is longer than " + std::to_string(maxBytes) + " bytes";
    case Outcome::CannotRead:
        return "cannot be read (" + error.message() + ")";
    }
    // Outcome::Read ends here: a file that was read has no problem to name.
    return "";
}

BoundedFileRead readWholeFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    using Outcome = BoundedFileRead::Outcome;
    BoundedFileRead result;
    // Not blocking: opening a FIFO would otherwise wait for a writer.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat status {};
    // The outcome already defaults to CannotOpen, so only the error is set; a failed fstat is
    // reported the same way as a failed open.
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
        result.error = lastError();
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.outcome = Outcome::NotRegular;
        return result;
    }
    // Refused from the size alone: a 70000-byte file with a limit of 65536 costs one fstat and no
    // reading.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        result.outcome = Outcome::TooLarge;
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(status.st_size));
    char block[kReadBlock];
    for (;;) {
        // A read interrupted by a signal (EINTR) is retried, not treated as a failure.
        const ssize_t count = ::read(file.fd, block, sizeof block);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            result.error = lastError();
            result.outcome = Outcome::CannotRead;
            result.bytes.clear();
            return result;
        }
        // The size seen at open can be out of date; this keeps the total within the limit as data
        // arrives, and drops the partial bytes so a refused read holds nothing.
        if (result.bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            result.outcome = Outcome::TooLarge;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(block, static_cast<std::size_t>(count));
    }
    result.outcome = Outcome::Read;
    return result;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    auto read = readWholeFileUpTo(path, std::numeric_limits<std::uintmax_t>::max());
    if (read.outcome != BoundedFileRead::Outcome::Read)
        return std::nullopt;
    return std::move(read.bytes);
}

} // namespace kit
