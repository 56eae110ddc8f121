#pragma once

#include <ostream>

class ShellCommand;

// The shell's hands on the phone's hardware: what the microphone hears and whether the user allows it,
// and what the proximity sensor feels. What cannot be done throws ShellError.
class DeviceCommands {
public:
    // mic FILE|silence|deny|allow: the microphone hears the WAV file (looped) or silence from now on, or
    // the user refuses or allows its use.
    static void mic(ShellCommand& command, std::ostream& out);
    // proximity near|away: something comes near the sensor or goes away.
    static void proximity(ShellCommand& command, std::ostream& out);
};
