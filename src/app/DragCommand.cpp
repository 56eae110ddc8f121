/*
 * Runs drag: it reads the target, the two distances and an optional speed, aims a finger at the
 * target's point in its window, drives ScrollIntoView::drag and prints each line that returns,
 * then reports when the touch trace counted no movement.
 */
#include "app/DragCommand.h"

#include "app/FingerAim.h"
#include "app/ScrollIntoView.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "kit/TouchTrace.h"

#include <cmath>

void DragCommand::drag(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const double dx = command.number("the distance across");
    const double dy = command.number("the distance down");
    double speed = 0;
    if (command.takeKeyword("fast")) {
        speed = kFastSpeed;
    } else if (!command.atEnd()) {
        speed = command.number("a speed (points per second) or \"fast\"");
        // Written as !(speed > 0) so that zero, negative numbers and NaN are all refused.
        if (!(speed > 0))
            throw ShellError("drag flings at a speed above 0 points per second, not " +
                             kit::describeNumber(speed));
    }
    command.end();
    const auto [window, at] = FingerAim::at(target);
    // Duration is path length over speed: dx 30 and dy 40 at fast (2000) take 50 / 2000 = 0.025
    // seconds; with no speed it is 0.
    const double seconds = speed > 0 ? std::hypot(dx, dy) / speed : 0;
    kit::TouchTrace& trace = kit::TouchTrace::shared();
    // The movement count from before the drag is compared afterwards to tell whether anything
    // moved.
    const std::size_t movedBefore = trace.movements();
    for (const auto& line : ScrollIntoView::drag(*window, at, {dx, dy}, seconds))
        out << line << "\n";
    // A finger may drag where nothing moves (across a lone picture): the drag is done, and moved nothing.
    if (trace.movements() == movedBefore)
        out << "nothing moved: nothing under " << target.describe() << " moves that way\n";
}
