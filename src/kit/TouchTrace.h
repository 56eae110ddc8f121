#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// What the touches reached, one line each as the view or recogniser that acted says it ("tapped Button #3
// ..."), so that a driver can tell what its finger did. Each new touch starts it afresh. One per runtime.
class TouchTrace {
public:
    static TouchTrace& shared();

    // Adds a line to the runtime's trace; nothing without a runtime (a view used on its own).
    static void note(std::string line);
    // Counts something a finger's drag moved (content scrolled, a wheel turned, a thumb or pin carried), so
    // that a driver can tell a drag that moved nothing.
    static void countMovement();
    // Movements counted in the runtime so far; the count never goes back.
    std::size_t movements() const { return m_movements; }
    void clear() { m_lines.clear(); }
    // The lines since the last take or the touch's start.
    std::vector<std::string> take() { return std::exchange(m_lines, {}); }

private:
    std::vector<std::string> m_lines;
    std::size_t m_movements = 0;
};

} // namespace kit
