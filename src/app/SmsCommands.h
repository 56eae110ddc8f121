#pragma once

#include <ostream>

class ShellCommand;

// The shell's answer on behalf of the system's text-message composer.
class SmsCommands {
public:
    // sms sent|cancelled|failed: how the person leaves the composer on screen.
    static void sms(ShellCommand& command, std::ostream& out);
};
