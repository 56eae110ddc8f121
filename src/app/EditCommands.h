#pragma once

#include <ostream>

class ShellCommand;

// The shell's commands that edit as a person at the keyboard or a wheel: typing, emptying a field,
// the return key, turning a date picker. What cannot be done throws ShellError.
class EditCommands {
public:
    // type TARGET TEXT: starts editing the text input (as a tap would) and types the text.
    static void type(ShellCommand& command, std::ostream& out);
    // clear TARGET [TEXT]: starts editing, presses the delete key until the input is empty (each change
    // through the delegate), then types TEXT.
    static void clear(ShellCommand& command, std::ostream& out);
    // return: presses the return key of the input being edited.
    static void pressReturn(ShellCommand& command, std::ostream& out);
    // date VALUE: turns the frontmost date picker to yyyy-MM-dd (keeping the time of day),
    // yyyy-MM-dd HH:mm, or HH:mm (keeping the day; in count-down mode, hours and minutes).
    static void date(ShellCommand& command, std::ostream& out);
};
