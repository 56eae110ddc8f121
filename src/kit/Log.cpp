#include "kit/Log.h"

#include "kit/TerminalText.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace kit {

void log(std::string_view text) {
    // Logged values come from the server, pushes and the camera: their control characters would break
    // the line or drive the terminal.
    const std::string line = TerminalText::escaped(std::string(text));
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace kit
