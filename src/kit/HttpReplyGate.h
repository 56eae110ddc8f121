#pragma once

#include "kit/RunLoop.h"

#include <cstddef>
#include <deque>
#include <mutex>

namespace kit {

// Where the HTTP worker's completions and progress reports, and the web pictures finished on the picture
// worker, enter the run loop. Open, each is posted at once; holding, they wait in arrival order until
// deliverHeld(), so that a script on a virtual clock sees replies only at the points where it settles,
// whenever they came off the wire.
class HttpReplyGate {
public:
    explicit HttpReplyGate(RunLoop& loop) : m_loop(loop) {}

    // Any thread: posts the task, or holds it and wakes the loop.
    void pass(RunLoop::Task task);

    // Loop thread.
    void setHolding(bool holding);
    bool hasHeld() const;
    // Runs the held tasks in arrival order; returns how many ran.
    std::size_t deliverHeld();
    std::size_t heldCount() const;
    // Runs the oldest, or the newest, held task alone while the others stay held, so that a test can let
    // replies in in another order than they came off the wire; false when none is held.
    bool deliverOldest();
    bool deliverNewest();

private:
    bool deliverOne(bool oldest);

    RunLoop& m_loop;
    mutable std::mutex m_mutex;
    bool m_holding = false;
    std::deque<RunLoop::Task> m_held;
};

} // namespace kit
