#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// One line to standard error, control characters escaped. Callers mask secrets first (kit/SecretMask.h).
// Written at once, unless this thread holds a LogBatch.
void log(std::string_view text);

// Holds the lines its thread logs while it lives and writes them together, in order, in one call: at
// flush(), once they pass 64 KiB, and when it ends. A write to a pipe wakes its reader, which on a
// loaded machine costs more than a request to a loopback server. The runtime holds the main thread's
// lines; its run loop writes them while it waits, at most 10 ms after the first of them, and the shell
// after each command. Lines of other threads go out at once and may come before held lines logged
// earlier.
class LogBatch {
public:
    LogBatch();
    ~LogBatch();
    LogBatch(const LogBatch&) = delete;
    LogBatch& operator=(const LogBatch&) = delete;

    // Writes what this thread's batch holds, if it has one.
    static void flush();
    // When this thread's held lines should go out, if it holds any.
    static std::optional<std::chrono::steady_clock::time_point> due();

private:
    friend void log(std::string_view text);
    void hold(const std::string& line);
    void write();

    std::string m_lines;
    std::chrono::steady_clock::time_point m_firstHeld;
    // A batch made while another holds this thread's lines leaves them to that one.
    bool m_holding;
};

} // namespace kit
