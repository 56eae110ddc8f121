#pragma once

namespace kit {
class View;
}

// What the form screens' keyboardHide does: a tap anywhere on the view ends editing in it, which closes
// the keyboard. The tap still reaches the control under the finger.
class KeyboardHideTap {
public:
    static void addTo(kit::View& view);
};
