#pragma once

#include <ostream>

class ShellCommand;

// The shell's commands that act on the screen as a finger: tap, type, select, slide, swipe, and
// pressing an alert's or action sheet's button. Each prints what it reached; what cannot be done
// throws ShellError.
class TouchCommands {
public:
    // tap TARGET: a finger goes down and up at the middle of the frontmost match that takes a tap (or at
    // X,Y), through the window; what it hits there is tapped (see FingerTap). A view that takes no touch
    // lets the tap through to what lies under it; a view covered by another is not reached.
    static void tap(ShellCommand& command, std::ostream& out);
    // press TARGET, move TARGET, lift: one finger held across commands (see Finger).
    static void press(ShellCommand& command, std::ostream& out);
    static void move(ShellCommand& command, std::ostream& out);
    static void lift(ShellCommand& command, std::ostream& out);
    // hold TARGET SECONDS: press, wait (as `wait` does), lift.
    static void hold(ShellCommand& command, std::ostream& out);
    // select TARGET ROW [COLUMN]: a table's row (the second number is then the section) or a picker's
    // row in a component; counted from 0.
    static void select(ShellCommand& command, std::ostream& out);
    // slide TARGET VALUE: drags a slider's thumb to the value.
    static void slide(ShellCommand& command, std::ostream& out);
    // swipe left|right [TARGET]: a swipe across TARGET (or the middle of the screen), taken by the
    // nearest recogniser of that direction under the finger; a table row swiped left shows its delete
    // button.
    static void swipe(ShellCommand& command, std::ostream& out);
    // pull TARGET: pulls the list holding TARGET down past its refresh header and lets go.
    static void pull(ShellCommand& command, std::ostream& out);
    // alert TITLE: presses the button of that title on the newest alert or action sheet that has one.
    static void pressAlertButton(ShellCommand& command, std::ostream& out);
};
