/*
 * Collects lines in the runtime's shared instance until take drains them. The collection is capped
 * at kKeptLines by dropping the oldest line.
 */
#include "kit/SystemEvents.h"

#include "kit/Runtime.h"

namespace kit {

SystemEvents& SystemEvents::shared() {
    return Runtime::current().singleton<SystemEvents>();
}

void SystemEvents::record(std::string line) {
    // Without a runtime the line is dropped rather than creating shared state.
    if (!Runtime::exists())
        return;
    auto& lines = shared().m_lines;
    lines.push_back(std::move(line));
    // The thousand-and-first line pushes out the oldest.
    if (lines.size() > kKeptLines)
        lines.pop_front();
}

std::vector<std::string> SystemEvents::take() {
    std::vector<std::string> lines(m_lines.begin(), m_lines.end());
    m_lines.clear();
    return lines;
}

} // namespace kit
