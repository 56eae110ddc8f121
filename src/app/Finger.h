#pragma once

#include "app/FingerTap.h"
#include "kit/Control.h"
#include "kit/LongPressGestureRecognizer.h"
#include "kit/TouchEvent.h"
#include "kit/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The shell's one finger, held across commands (press, move, lift). Every phase enters through the
// window's sendEvent, so the application's window sees it first; then what lies under the finger reacts
// as it would to a real touch: the control it went down on tracks it (touch-down, drag-exit,
// drag-enter, touch-up inside or outside), a long-press recogniser begins once the finger stayed long
// enough, and anything else that takes a tap gets it when the finger lifts where it went down. One per
// runtime.
class Finger {
public:
    static Finger& shared();

    // Sends one touch phase to the window at a point of it.
    static void send(kit::Window& window, kit::TouchEvent::Phase phase, kit::Point at, kit::Point previous);

    bool isDown() const { return m_window.lock() != nullptr; }
    // Throws ShellError when the finger is already down or nothing there takes a touch.
    std::vector<std::string> press(kit::Window& window, kit::Point at);
    // Throws ShellError when the finger is not down.
    std::vector<std::string> move(kit::Point to);
    std::vector<std::string> lift();

private:
    bool insideControl(kit::Point at) const;

    std::weak_ptr<kit::Window> m_window;
    kit::Point m_location;
    std::shared_ptr<kit::Control> m_control;
    std::shared_ptr<kit::LongPressGestureRecognizer> m_longPress;
    std::optional<FingerTap> m_tap;
    std::weak_ptr<kit::View> m_pressed;
};
