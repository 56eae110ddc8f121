#pragma once

#include <ostream>

class ShellCommand;

// The shell's scrolling, as a finger drags a list.
class ScrollCommands {
public:
    // scroll TARGET: the scroll views holding TARGET bring it into the window (as every command that
    // touches a target does first); while nothing on screen shows it, the frontmost list moves a screen
    // at a time to its end, then to its top, so that rows not made yet come in. scroll up|down [TARGET]: the
    // scroll view holding TARGET, or the frontmost one, moves by one height of what it shows, within its
    // content.
    static void scroll(ShellCommand& command, std::ostream& out);
};
