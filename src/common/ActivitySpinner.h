#pragma once

#include "kit/ActivityIndicator.h"

#include <memory>

namespace kit {
class ViewController;
}

// The one activity indicator of the process: the gateway and a few screens spin it over a screen while
// they wait. Starting it again moves it to the new screen; the first stop hides it, whoever started it.
// One per runtime.
class ActivitySpinner {
public:
    static ActivitySpinner& shared();

    // A new large dark-grey indicator, centred on the main screen, in front of the screen's view.
    void start(kit::ViewController& screen);
    // Stops (and so hides) the indicator; it stays in its view.
    void stop();
    // The indicator last started, or nullptr before the first start.
    const std::shared_ptr<kit::ActivityIndicator>& current() const { return spin; }

private:
    std::shared_ptr<kit::ActivityIndicator> spin;
};
