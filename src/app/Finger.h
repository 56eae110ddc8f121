#pragma once

#include "kit/TouchEvent.h"
#include "kit/Window.h"

#include <memory>
#include <string>
#include <vector>

// The shell's one finger, held across commands (press, move, lift). Every phase enters through the
// window's sendEvent, so the application's window sees it first and the kit routes it as a finger's
// (kit::TouchDelivery); each command prints where the finger is and what the kit says the touch reached
// (kit::TouchTrace). One per runtime.
class Finger {
public:
    static Finger& shared();

    bool isDown() const { return m_window.lock() != nullptr; }
    // Throws ShellError when the finger is already down.
    std::vector<std::string> press(kit::Window& window, kit::Point at);
    // Throws ShellError when the finger is not down. `seconds` after the last phase (0: at once; a
    // fling moves fast).
    std::vector<std::string> move(kit::Point to, double seconds = 0);
    std::vector<std::string> lift();
    // The system takes the touch away (a call comes in). Throws ShellError when the finger is not down.
    std::vector<std::string> cancel();

    // A whole tap at a point of the window: down and up. Returns what the touch reached.
    static std::vector<std::string> tap(kit::Window& window, kit::Point at);

private:
    // Throws ShellError when the finger is already down.
    void putDown(kit::Window& window);
    // Sends the phase through the held window; returns what the kit says it reached.
    std::vector<std::string> deliver(kit::TouchEvent::Phase phase, kit::Point at);
    static std::vector<std::string> joined(std::string line, std::vector<std::string> reached);
    std::shared_ptr<kit::Window> heldWindow() const;

    std::weak_ptr<kit::Window> m_window;
    kit::Point m_location;
    double m_time = 0;
};
