#include "kit/Log.h"

#include <cstdio>
#include <mutex>

namespace kit {

void log(std::string_view text) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace kit
