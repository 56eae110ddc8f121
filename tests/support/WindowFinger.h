#pragma once

#include "kit/TouchEvent.h"
#include "kit/Window.h"

#include <gtest/gtest.h>

namespace support {

// A finger on a window, for tests of the roads a person takes: every phase goes through sendEvent.
class WindowFinger {
public:
    explicit WindowFinger(kit::Window& window) : m_window(window) {}

    void down(kit::Point at) {
        m_at = at;
        send(kit::TouchEvent::Phase::Began, at);
    }
    // `seconds` after the last phase: a short time makes a fling of the last move.
    void moveTo(kit::Point to, double seconds = 0) {
        m_time += seconds;
        send(kit::TouchEvent::Phase::Moved, to);
    }
    // `seconds` after the last phase: a finger resting that long before it lifts has no speed left.
    void up(double seconds = 0) {
        m_time += seconds;
        send(kit::TouchEvent::Phase::Ended, m_at);
    }

    void tap(kit::Point at) {
        down(at);
        up();
    }
    // Down, a move by `distance` (past the slop, so a scroll view pans), and up where it rests.
    void drag(kit::Point from, kit::Point distance, double seconds = 0) {
        down(from);
        moveTo({from.x + distance.x, from.y + distance.y}, seconds);
        up();
    }

private:
    void send(kit::TouchEvent::Phase phase, kit::Point at) {
        const kit::Point previous = m_at;
        m_at = at;
        m_window.sendEvent({phase, at, previous, m_time});
    }

    kit::Window& m_window;
    kit::Point m_at;
    double m_time = 0;
};

// A finger taps the middle of the view through its window: whatever a finger meets there takes the tap.
inline void tapThroughWindow(kit::View& view) {
    auto* window = dynamic_cast<kit::Window*>(view.rootView());
    ASSERT_TRUE(window) << view.describe() << " is in no window";
    const kit::Rect bounds = view.bounds();
    WindowFinger(*window).tap(view.convertPoint({bounds.midX(), bounds.midY()}, nullptr));
}

} // namespace support
