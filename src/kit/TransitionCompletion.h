#pragma once

#include "kit/Timer.h"

#include <functional>

namespace kit {

// The second half of a screen change (the did-appear and did-disappear callbacks and the clean-up):
// it runs once, at once or after the animation's duration on the run loop. Starting another change
// first completes the pending one, so the callbacks of two changes never interleave.
class TransitionCompletion {
public:
    void start(bool animated, double duration, std::function<void()> completion);
    // Runs the pending completion now (nothing when none is pending).
    void complete();
    bool isPending() const { return static_cast<bool>(m_completion); }

private:
    std::function<void()> m_completion;
    Timer m_timer;
};

} // namespace kit
