#pragma once

#include <ostream>

class ShellCommand;

// The shell's commands about screens as wholes: what is on show, and opening a registered screen.
class ScreenCommands {
public:
    // show: the navigation stack (ScreenStack), then the outline of what is on screen (ScreenOutline).
    static void show(ShellCommand& command, std::ostream& out);
    // open CLASS [JSON]: makes the screen registered under CLASS, hands it the values of the JSON object,
    // and pushes it onto the current navigation stack.
    static void open(ShellCommand& command, std::ostream& out);
    // screens: the registered screen classes, sorted, one a line.
    static void screens(ShellCommand& command, std::ostream& out);
};
