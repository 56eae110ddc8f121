#pragma once

#include <ostream>

class ShellCommand;

// The shell's command that stands for pointing the camera at something: there is no camera picture
// here, so the camera is fed with pictures.
class CameraCommands {
public:
    // scan FILE: hands the picture (PNG or JPEG) to the QR reader on screen as one camera frame and
    // prints what it read: `read 1 code: "TEXT"` or `read no code`. An error when no reader is running.
    static void scan(ShellCommand& command, std::ostream& out);
};
