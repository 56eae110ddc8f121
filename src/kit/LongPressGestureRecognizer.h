#pragma once

#include "kit/GestureRecognizer.h"
#include "kit/Timer.h"

namespace kit {

// Recognises a finger held on the view: it fires in state Began once the finger has stayed for the
// minimum duration (on the run loop's clock), and again in state Ended when the finger lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kDefaultMinimumPressDuration = 0.5;

    explicit LongPressGestureRecognizer(double minimumPressDuration = kDefaultMinimumPressDuration)
        : m_minimumDuration(minimumPressDuration) {}

    double minimumPressDuration() const { return m_minimumDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumDuration = seconds; }

    // The finger goes down; Began follows after the minimum duration unless it lifted before.
    void touchDown();
    // The finger lifts: Ended when the press had begun, otherwise the press fails silently.
    void touchUp();
    // A finger held long enough and lifted: Began then Ended, without waiting for the clock.
    void longPress();

    std::string kindName() const override { return "long-press"; }

protected:
    // Down, then Began unless the finger wandered before; the lift or the touch taken away ends it.
    void touch(const TouchEvent& event) override;

private:
    void begin();

    double m_minimumDuration;
    Timer m_pressTimer;
};

} // namespace kit
