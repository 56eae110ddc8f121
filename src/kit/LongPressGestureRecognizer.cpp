#include "kit/LongPressGestureRecognizer.h"

#include "kit/Runtime.h"

namespace kit {

void LongPressGestureRecognizer::touchDown() {
    if (!isEnabled() || !view() || state() != State::Possible || m_pressTimer.isActive())
        return;
    // The timer belongs to this recogniser, so the capture cannot outlive it.
    m_pressTimer = Runtime::current().loop().schedule(Seconds(m_minimumDuration), [this] { begin(); });
}

void LongPressGestureRecognizer::begin() {
    auto protector = shared_from_this();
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
