#pragma once

#include "kit/WheelTurn.h"

#include <string>
#include <vector>

namespace kit {
class View;
} // namespace kit

// The shell's finger turning a wheel of a picker as a person does: one slow stroke up or down the wheel's
// column (one of kit::WheelTurn::strokes), resting before it lifts, so that the wheel comes to rest under
// the finger without coasting.
class WheelStrokes {
public:
    // The stroke's points are in the picker's coordinates. Returns what the kit says the touches reached;
    // throws ShellError when the picker is in no window.
    static std::vector<std::string> drive(kit::View& picker, const kit::WheelTurn::Stroke& stroke);
};
