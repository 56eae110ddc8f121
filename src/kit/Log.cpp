#include "kit/Log.h"

#include "kit/TerminalText.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <unistd.h>

namespace kit {

namespace {

constexpr std::size_t kHeldLimitBytes = 64 * 1024;
constexpr auto kHeldAtMost = std::chrono::milliseconds(10);

thread_local LogBatch* t_batch = nullptr;

// Lines go whole in one write(2): standard error is unbuffered, and a line written in pieces costs a
// system call each and can interleave with another process's output on a shared pipe.
void writeLines(const std::string& lines) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::size_t written = 0;
    while (written < lines.size()) {
        const ssize_t result = ::write(STDERR_FILENO, lines.data() + written, lines.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return;
        written += static_cast<std::size_t>(result);
    }
}

// An uncaught exception ends the process without unwinding: what the thread held would go with it.
void flushOnTerminate() {
    static std::once_flag once;
    std::call_once(once, [] {
        static const std::terminate_handler previous = std::set_terminate([] {
            LogBatch::flush();
            if (previous)
                previous();
            std::abort();
        });
    });
}

} // namespace

void log(std::string_view text) {
    // Logged values come from the server, pushes and the camera: their control characters would break
    // the line or drive the terminal.
    std::string line = TerminalText::escaped(text);
    line.push_back('\n');
    if (t_batch)
        t_batch->hold(line);
    else
        writeLines(line);
}

LogBatch::LogBatch() : m_holding(t_batch == nullptr) {
    flushOnTerminate();
    if (m_holding)
        t_batch = this;
}

LogBatch::~LogBatch() {
    if (!m_holding)
        return;
    if (t_batch == this)
        t_batch = nullptr;
    write();
}

void LogBatch::flush() {
    if (t_batch)
        t_batch->write();
}

std::optional<std::chrono::steady_clock::time_point> LogBatch::due() {
    if (!t_batch || t_batch->m_lines.empty())
        return std::nullopt;
    return t_batch->m_firstHeld + kHeldAtMost;
}

void LogBatch::hold(const std::string& line) {
    if (m_lines.empty())
        m_firstHeld = std::chrono::steady_clock::now();
    m_lines += line;
    if (m_lines.size() >= kHeldLimitBytes)
        write();
}

void LogBatch::write() {
    if (m_lines.empty())
        return;
    writeLines(m_lines);
    m_lines.clear();
}

} // namespace kit
