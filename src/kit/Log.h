#pragma once

#include <string>
#include <string_view>

namespace kit {

// One line to standard error, control characters escaped. Callers mask secrets first (kit/SecretMask.h).
// Written at once, unless this thread holds a LogBatch.
void log(std::string_view text);

// Holds the lines its thread logs while it lives and writes them together, in order, in one call: at
// flush(), once they pass 64 KiB, and when it ends. A write to a pipe wakes its reader, which on a
// loaded machine costs more than a request to a loopback server; the runtime holds the main thread's
// lines and its run loop writes them before it waits, so a reply's lines cost no time of its handling.
// Lines of other threads go out at once and may come before held lines logged earlier.
class LogBatch {
public:
    LogBatch();
    ~LogBatch();
    LogBatch(const LogBatch&) = delete;
    LogBatch& operator=(const LogBatch&) = delete;

    // Writes what this thread's batch holds, if it has one.
    static void flush();

private:
    friend void log(std::string_view text);
    void hold(const std::string& line);
    void write();

    std::string m_lines;
    // A batch made while another holds this thread's lines leaves them to that one.
    bool m_holding;
};

} // namespace kit
