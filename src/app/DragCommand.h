#pragma once

#include <ostream>

class ShellCommand;

// drag TARGET DX DY: a finger goes down on TARGET, moves (DX, DY) points and lifts with no speed. The
// nearest scroll view around TARGET that can move that way follows the finger (its offset changes by
// −DX, −DY; a paging one snaps to a page) and is printed.
class DragCommand {
public:
    static void drag(ShellCommand& command, std::ostream& out);
};
