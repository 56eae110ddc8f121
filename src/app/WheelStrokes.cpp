/*
 * Turns a picker's wheel with the shared Finger: press at the stroke's start, one move along the
 * column, then lift. Each point is converted from the picker's coordinates through its root into
 * the window's. Only what the touches reached is returned.
 */
#include "app/WheelStrokes.h"

#include "app/Finger.h"
#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "kit/View.h"

namespace {

// The finger's own lines (pressed, moved, lifted) go; what the touches reached stays.
void keepReached(std::vector<std::string> lines, std::vector<std::string>& reached) {
    // Starts at 1: the first line of each result is dropped and the rest are kept.
    for (std::size_t index = 1; index < lines.size(); ++index)
        reached.push_back(std::move(lines[index]));
}

} // namespace

std::vector<std::string> WheelStrokes::drive(kit::View& picker, const kit::WheelTurn::Stroke& stroke) {
    kit::Window* window = TouchReach::window(picker);
    if (!window)
        throw ShellError(picker.describe() + " is not in a window");
    const auto inWindow = [&picker](kit::Point at) {
        return TouchReach::inWindow(picker, picker.convertPoint(at, picker.rootView()));
    };
    Finger& finger = Finger::shared();
    std::vector<std::string> reached;
    keepReached(finger.press(*window, inWindow(stroke.from)), reached);
    // Only y changes, by the stroke's distance; x stays where the stroke began.
    keepReached(finger.move(inWindow({stroke.from.x, stroke.from.y + stroke.distance})), reached);
    keepReached(finger.lift(), reached);
    return reached;
}
