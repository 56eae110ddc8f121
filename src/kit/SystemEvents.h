#pragma once

#include <deque>
#include <string>
#include <vector>

namespace kit {

// What the application handed to the system (an address opened, a share sheet, an image picker, a
// local notification...), one line each, for the shell to print after each command. The headless
// substitutes record here; only the newest lines are kept when nobody reads them. One per runtime.
class SystemEvents {
public:
    static constexpr std::size_t kKeptLines = 1000;

    static SystemEvents& shared();
    // Records only while a runtime exists (substitutes may outlive it in a test).
    static void record(std::string line);

    // The lines recorded since the last call, oldest first.
    std::vector<std::string> take();

private:
    std::deque<std::string> m_lines;
};

} // namespace kit
