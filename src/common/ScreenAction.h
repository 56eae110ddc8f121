#pragma once

#include "kit/Control.h"
#include "kit/ViewController.h"

#include <memory>

// A control action that calls one of a screen's methods while the screen exists: controls live in the
// screen's own view, so holding the screen strongly would keep it alive. The screen must be held by a
// shared_ptr.
template <class Screen> kit::Control::Action screenAction(Screen& screen, void (Screen::*method)()) {
    return [weak = std::weak_ptr<Screen>(std::static_pointer_cast<Screen>(screen.shared_from_this())),
            method](kit::Control&) {
        if (const auto target = weak.lock())
            ((*target).*method)();
    };
}

template <class Screen>
kit::Control::Action screenAction(Screen& screen, void (Screen::*method)(kit::Control& sender)) {
    return [weak = std::weak_ptr<Screen>(std::static_pointer_cast<Screen>(screen.shared_from_this())),
            method](kit::Control& sender) {
        if (const auto target = weak.lock())
            ((*target).*method)(sender);
    };
}
