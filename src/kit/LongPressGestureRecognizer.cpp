/*
 * Drives a long press from raw touches. A touch that begins schedules begin() on the run loop
 * after the minimum duration, and a move that wanders before then cancels that timer. A lift or
 * cancel runs touchUp(), which fires Ended only if Began already fired; longPress() runs the whole
 * sequence at once.
 */
#include "kit/LongPressGestureRecognizer.h"

#include "kit/Runtime.h"
#include "kit/TouchTrace.h"
#include "kit/View.h"

namespace kit {

void LongPressGestureRecognizer::touchDown() {
    // A second touch while the timer is pending, or after the press has begun, is ignored, so one
    // press schedules one timer.
    if (!isEnabled() || !view() || state() != State::Possible || m_pressTimer.isActive())
        return;
    // The timer belongs to this recogniser, so the capture cannot outlive it.
    m_pressTimer = Runtime::current().loop().schedule(Seconds(m_minimumDuration), [this] { begin(); });
}

void LongPressGestureRecognizer::touch(const TouchEvent& event) {
    switch (event.phase) {
    case TouchEvent::Phase::Began:
        touchDown();
        break;
    case TouchEvent::Phase::Moved:
        if (state() == State::Possible && wandered(event))
            m_pressTimer.cancel();
        break;
    case TouchEvent::Phase::Ended:
    case TouchEvent::Phase::Cancelled:
        touchUp();
        break;
    }
}

void LongPressGestureRecognizer::begin() {
    auto protector = shared_from_this();
    if (view())
        TouchTrace::note("long press began on " + view()->describe());
    recognize();
    setState(State::Began);
    fire();
}

void LongPressGestureRecognizer::touchUp() {
    m_pressTimer.cancel();
    if (state() != State::Began)
        return;
    auto protector = shared_from_this();
    setState(State::Ended);
    fire();
    // Back to Possible right after Ended, because touchDown only schedules from Possible and the
    // next press would otherwise never start.
    setState(State::Possible);
}

void LongPressGestureRecognizer::longPress() {
    if (!isEnabled() || !view())
        return;
    auto protector = shared_from_this();
    m_pressTimer.cancel();
    begin();
    touchUp();
}

} // namespace kit
