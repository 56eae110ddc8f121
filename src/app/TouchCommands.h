#pragma once

#include <ostream>

class ShellCommand;

// The shell's commands that act on the screen as a finger: tap, type, select, slide, swipe, and
// pressing an alert's or action sheet's button. Each prints what it reached; what cannot be done
// throws ShellError.
class TouchCommands {
public:
    // tap TARGET: see FingerTap; the frontmost match that takes a tap is tapped.
    static void tap(ShellCommand& command, std::ostream& out);
    // type TARGET TEXT: starts editing the text input (as a tap would) and types the text.
    static void type(ShellCommand& command, std::ostream& out);
    // select TARGET ROW [COLUMN]: a table's row (the second number is then the section) or a picker's
    // row in a component; counted from 0.
    static void select(ShellCommand& command, std::ostream& out);
    // slide TARGET VALUE: drags a slider's thumb to the value.
    static void slide(ShellCommand& command, std::ostream& out);
    // swipe left|right: a swipe across the middle of the screen, taken by the nearest recogniser of
    // that direction under the finger.
    static void swipe(ShellCommand& command, std::ostream& out);
    // alert TITLE: presses the button of that title on the newest alert or action sheet that has one.
    static void pressAlertButton(ShellCommand& command, std::ostream& out);
};
