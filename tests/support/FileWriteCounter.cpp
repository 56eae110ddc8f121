/*
 * Counts a file's writes through a nonblocking inotify descriptor on its folder; writes() drains
 * every queued event and adds those naming the file to a running total.
 */
#include "support/FileWriteCounter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

namespace support {

namespace {

std::runtime_error failure(const std::string& what) {
    return std::runtime_error("FileWriteCounter: " + what + ": " + std::strerror(errno));
}

} // namespace

FileWriteCounter::FileWriteCounter(const std::filesystem::path& file)
    : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(file.filename()) {
    if (m_descriptor < 0)
        throw failure("inotify_init1");
    // The folder is watched, so a file renamed into place still shows up, as IN_MOVED_TO under its
    // own name.
    if (inotify_add_watch(m_descriptor, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
        // The error is built before close so that errno still describes the failed watch.
        const auto error = failure("cannot watch " + file.parent_path().string());
        close(m_descriptor);
        throw error;
    }
}

FileWriteCounter::~FileWriteCounter() {
    close(m_descriptor);
}

int FileWriteCounter::writes() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = read(m_descriptor, buffer, sizeof buffer);
        // EAGAIN on the nonblocking descriptor means the queue is drained, so the total stands.
        if (length < 0 && errno == EAGAIN)
            return m_writes;
        if (length <= 0)
            throw failure("read");
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (event->mask & IN_Q_OVERFLOW)
                throw std::runtime_error("FileWriteCounter: the kernel dropped events; count fewer writes");
            if (event->len > 0 && m_name == event->name)
                ++m_writes;
            // Each record is the fixed header followed by len bytes of padded name.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace support
