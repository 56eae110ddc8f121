/*
 * Replaces a file so that a crash leaves either its old or its new contents. writeFileAtomically
 * first removes any stale "<path>.tmp". writeAndRename then creates that temporary exclusively,
 * writes it in full, flushes it when asked, closes it and renames it over the target. With Flushed
 * durability the containing folder is flushed last. Descriptor closes handles on every way out,
 * and each failure becomes a std::system_error naming the step and the file, with errno as its
 * code.
 */
#include "kit/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kit {

namespace {

// The message is the step, then the path, such as "cannot write a.json.tmp". Because the error is
// an errno value, it uses the generic category.
[[noreturn]] void fail(const std::string& step, const std::filesystem::path& path, int error) {
    throw std::system_error(error, std::generic_category(), step + " " + path.string());
}

// Closes the descriptor on every path out, including the throwing ones.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Close errors matter for a file being written: delayed write errors are reported here.
    int close() {
        int result = ::close(m_fd);
        // Marks the descriptor as closed whatever close returned, so the destructor never closes
        // the number a second time.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// A write may take fewer bytes than asked. With 25 bytes, a write of 10 leaves 15 for the next
// call. A call interrupted by a signal is simply retried.
void writeAll(int fd, std::string_view contents, const std::filesystem::path& path) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write", path, errno);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

void writeAndRename(const std::filesystem::path& temporary, const std::filesystem::path& path,
                    std::string_view contents, mode_t mode, Durability durability) {
    // O_EXCL makes creation fail if the temporary already exists, which is why the stale one is
    // removed first. O_CLOEXEC keeps child processes from inheriting the descriptor.
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!file.valid())
        fail("cannot create", temporary, errno);
    // The umask may have narrowed the mode given to open().
    if (::fchmod(file.get(), mode) != 0)
        fail("cannot set the permissions of", temporary, errno);
    writeAll(file.get(), contents, temporary);
    // The flush comes before the rename, so the target's name never points at data not yet on
    // disk.
    if (durability == Durability::Flushed && ::fsync(file.get()) != 0)
        fail("cannot flush", temporary, errno);
    if (file.close() != 0)
        fail("cannot close", temporary, errno);
    // rename replaces the target in one step only within a single file system, which is why the
    // temporary sits beside the target.
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        fail("cannot rename the temporary file over", path, errno);
}

} // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::filesystem::perms permissions, Durability durability) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // A crash during an earlier write may have left the temporary file behind.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
        fail("cannot remove the stale", temporary, errno);
    // If any step after the unlink fails, the partial temporary is removed and the original
    // exception is rethrown. The unlink's own result is ignored so that it cannot hide that error.
    try {
        writeAndRename(temporary, path, contents, static_cast<mode_t>(permissions), durability);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (durability != Durability::Flushed)
        return;
    // A bare file name has an empty parent path, so the current folder is flushed instead.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    // Flushing the folder makes the rename's new directory entry durable.
    Descriptor folderDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderDescriptor.valid())
        fail("cannot open the folder", folder, errno);
    if (::fsync(folderDescriptor.get()) != 0)
        fail("cannot flush the folder", folder, errno);
}

} // namespace kit
