#pragma once

#include <ostream>

class ShellCommand;

// The shell's answers on behalf of the system's own screens: the image picker and the share sheet.
class PlatformCommands {
public:
    // pick FILE | pick cancel: the person picks the PNG or JPEG file in the image picker on screen, or
    // cancels it.
    static void pick(ShellCommand& command, std::ostream& out);
    // share done|failed|cancelled: how the share sheet on screen ends.
    static void share(ShellCommand& command, std::ostream& out);
};
