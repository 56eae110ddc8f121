/*
 * Turns touch phases into taps: touch counts lifts that ended near where they began and, once the
 * required count is reached, recognises and calls tap, which fires the actions.
 */
#include "kit/TapGestureRecognizer.h"

#include "kit/TouchTrace.h"
#include "kit/View.h"

namespace kit {

void TapGestureRecognizer::tap(int taps) {
    if (taps < m_tapsRequired)
        return;
    // Keeps the recognizer alive while fire runs its actions; the state returns to Possible so
    // that the next tap can fire again.
    auto protector = shared_from_this();
    setState(State::Ended);
    fire();
    setState(State::Possible);
}

void TapGestureRecognizer::touch(const TouchEvent& event) {
    switch (event.phase) {
    case TouchEvent::Phase::Began:
        m_failed = false;
        break;
    case TouchEvent::Phase::Moved:
        m_failed = m_failed || wandered(event);
        break;
    case TouchEvent::Phase::Ended:
        if (m_failed || wandered(event) || !isEnabled() || !view()) {
            m_tapsSoFar = 0;
            return;
        }
        // The count is not reset by Began, so with two taps required the first lift returns here
        // at 1 and the second one fires.
        if (++m_tapsSoFar < m_tapsRequired)
            return;
        m_tapsSoFar = 0;
        TouchTrace::note("tapped " + view()->describe());
        recognize();
        tap(m_tapsRequired);
        break;
    case TouchEvent::Phase::Cancelled:
        m_failed = true;
        m_tapsSoFar = 0;
        break;
    }
}

std::string TapGestureRecognizer::kindName() const {
    return m_tapsRequired == 1 ? "tap" : "tap x" + std::to_string(m_tapsRequired);
}

} // namespace kit
