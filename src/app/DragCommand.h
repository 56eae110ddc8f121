#pragma once

#include <ostream>

class ShellCommand;

// drag TARGET DX DY [fast|SPEED]: a finger goes down on TARGET through the window, moves (DX, DY) points
// and lifts: with no speed it rests before it lifts; `fast` or SPEED (points per second) flings it. The
// kit decides what follows: the nearest scroll view around TARGET that can move that way pans (its offset
// changes by −DX, −DY, and on with a fling; a paging one snaps to a page), and the shell waits for the
// content to come to rest; a control that keeps the drag (a slider, a switch, a wheel, a lifted pin) moves
// instead. Prints what the touches reached, and that nothing moved when the kit counted no movement; a
// target a finger cannot reach, and a path that leaves the window, are errors.
class DragCommand {
public:
    // The speed `fast` stands for, in points per second.
    static constexpr double kFastSpeed = 2000;

    static void drag(ShellCommand& command, std::ostream& out);
};
