/*
 * Cancelling flags the shared state and drops its task; isActive reads those flags, so a
 * moved-from or cancelled timer reports inactive.
 */
#include "kit/Timer.h"

namespace kit {

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        cancel();
        m_state = std::move(other.m_state);
    }
    return *this;
}

void Timer::cancel() {
    if (m_state) {
        m_state->cancelled = true;
        m_state->task = nullptr;
        m_state.reset();
    }
}

bool Timer::isActive() const {
    return m_state && !m_state->cancelled && !m_state->fired;
}

} // namespace kit
