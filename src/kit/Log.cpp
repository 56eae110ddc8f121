#include "kit/Log.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <unistd.h>

namespace kit {

// One write(2) a line, text and newline together: standard error is unbuffered, and a line written in
// pieces costs a system call each and can interleave with another process's output on a shared pipe.
void log(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text).push_back('\n');
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t result = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return;
        written += static_cast<std::size_t>(result);
    }
}

} // namespace kit
