#pragma once

#include "kit/Clock.h"

#include <functional>
#include <memory>

namespace kit {

class RunLoop;

// A scheduled callback owned by whoever scheduled it: the run loop keeps only a weak reference, so
// destroying or cancelling the Timer guarantees the callback never runs afterwards.
class Timer {
public:
    Timer() = default;
    Timer(Timer&&) noexcept = default;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { cancel(); }

    void cancel();
    // True until a one-shot timer has fired or any timer was cancelled.
    bool isActive() const;

private:
    friend class RunLoop;
    struct State {
        std::function<void()> task;
        Seconds interval{0};
        bool repeats = false;
        bool cancelled = false;
        bool fired = false;
    };
    explicit Timer(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<State> m_state;
};

} // namespace kit
