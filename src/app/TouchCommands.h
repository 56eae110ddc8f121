#pragma once

#include <ostream>

class ShellCommand;

// The shell's commands that act on the screen as a finger: tap, type, select, slide, swipe, and
// pressing an alert's or action sheet's button. Each prints what it reached; what cannot be done
// throws ShellError.
class TouchCommands {
public:
    // tap [switch] TARGET: a finger goes down and up through the window where TARGET is drawn (see
    // FingerAim), or on the one switch beside it; prints what the kit says the touch reached. A target
    // hidden from the eye is not reached; a tap that reaches nothing is an error.
    static void tap(ShellCommand& command, std::ostream& out);
    // press TARGET, move TARGET, lift [cancel]: one finger held across commands (see Finger); `lift cancel`
    // is the system taking the touch away.
    static void press(ShellCommand& command, std::ostream& out);
    static void move(ShellCommand& command, std::ostream& out);
    static void lift(ShellCommand& command, std::ostream& out);
    // hold TARGET SECONDS: press, wait (as `wait` does), lift.
    static void hold(ShellCommand& command, std::ostream& out);
    // select TARGET ROW [COLUMN]: a table's row (the second number is then the section) or a picker's
    // row in a component; counted from 0.
    static void select(ShellCommand& command, std::ostream& out);
    // slide TARGET VALUE: a finger drags a slider's thumb to the value's place.
    static void slide(ShellCommand& command, std::ostream& out);
    // swipe left|right [TARGET]: a flick across TARGET (or the middle of the screen), taken by the
    // nearest recogniser of that direction under the finger, else by a scroll view that pans that way; a
    // table row swiped left shows its delete button, a paged strip turns a page.
    static void swipe(ShellCommand& command, std::ostream& out);
    // pull TARGET: pulls the list holding TARGET down past its refresh header and lets go.
    static void pull(ShellCommand& command, std::ostream& out);
    // alert TITLE: presses the button of that title on the newest alert or action sheet that has one.
    static void pressAlertButton(ShellCommand& command, std::ostream& out);
};
