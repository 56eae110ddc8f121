#pragma once

#include "kit/Control.h"
#include "kit/ViewController.h"

#include <memory>

// Callbacks that reach a screen only while it exists: controls, gestures and timers live as long as the
// screen's view, so holding the screen strongly would keep it alive. The screen must be held by a
// shared_ptr.

// A callable taking any arguments that calls `call(screen, arguments...)` while the screen exists.
template <class Screen, class Call> auto whileScreenExists(Screen& screen, Call call) {
    return [weak = std::weak_ptr<Screen>(std::static_pointer_cast<Screen>(screen.shared_from_this())),
            call](auto&&... arguments) {
        if (const auto target = weak.lock())
            call(*target, arguments...);
    };
}

// A control action calling one of the screen's methods.
template <class Screen> kit::Control::Action screenAction(Screen& screen, void (Screen::*method)()) {
    return whileScreenExists(screen, [method](Screen& target, kit::Control&) { (target.*method)(); });
}

template <class Screen>
kit::Control::Action screenAction(Screen& screen, void (Screen::*method)(kit::Control& sender)) {
    return whileScreenExists(screen,
                             [method](Screen& target, kit::Control& sender) { (target.*method)(sender); });
}
