#pragma once

#include <ostream>

class ShellCommand;

// The shell's commands that reach past the screen: a remote notification through the push client,
// time on the run loop, the preferences store, and a picture of the window. What cannot be done
// throws ShellError.
class RuntimeCommands {
public:
    // push JSON: hands the object to the push client as a remote notification.
    static void push(ShellCommand& command, std::ostream& out);
    // wait SECONDS: on the virtual clock, settles (see Settling), moves time on at once, firing the timers
    // that fall due, and settles again; on the real clock, runs the loop for that long.
    static void wait(ShellCommand& command, std::ostream& out);
    // settle [SECONDS]: lets the HTTP exchanges in flight finish, waiting at most SECONDS (10) of real time.
    static void settle(ShellCommand& command, std::ostream& out);
    // defaults [KEY]: every stored value, one "key = JSON" a line, or the one value. The password is
    // kept in the credential store and never printed.
    static void defaults(ShellCommand& command, std::ostream& out);
    // snapshot FILE: the key window with everything in it, as a PNG.
    static void snapshot(ShellCommand& command, std::ostream& out);
};
