#pragma once

#include <istream>
#include <ostream>
#include <string>

struct ShellOptions {
    // Stop at the first command that cannot be done, with exit status 1.
    bool strict = false;
};

// The `watchapp` shell: reads commands one a line and prints what each does, driving whatever the key
// window shows through the same entry points a finger uses (see ShellCommand for the line format; a
// TARGET is #TAG, "text", @IMAGE or X,Y, perhaps followed by [N]; the scroll views holding it bring it into
// the window first, and of several matches the first a finger reaches is taken). `help` lists every
// command from the table in Shell.cpp, each with its one line:
//   show, screens, open CLASS [JSON] (ScreenCommands); scroll (ScrollCommands); drag (DragCommand)
//   tap, press, move, lift, hold, select, slide, swipe, pull, alert (TouchCommands)
//   type, clear, return, date (EditCommands); pick, share (PlatformCommands); scan (CameraCommands)
//   sms (SmsCommands); map, locate, geocode (MapCommands); mic, proximity (DeviceCommands)
//   push, wait, settle, defaults, snapshot (RuntimeCommands); audit (AuditCommands); help; quit
// A command that cannot be done prints "error: " and why (at most 1 KB of it), and the shell goes on; so
// does a line longer than ShellLineReader::kMostBytes, skipped to its end. Between commands the
// run loop runs what is pending, as it would between two touches; on the virtual clock replies arrive
// only where the script settles (wait, settle: see Settling). After each command every line the application
// handed to the system (kit::SystemEvents) follows as "event: ...". Needs a kit::Runtime.
class Shell {
public:
    explicit Shell(ShellOptions options = {}) : m_options(options) {}

    // Runs the commands until the input ends or `quit`; returns the exit status: 0, or 1 when a command
    // failed under `strict`.
    int run(std::istream& in, std::ostream& out);

private:
    enum class Outcome { Continue, Quit, Failed };
    Outcome execute(const std::string& line, std::ostream& out);

    ShellOptions m_options;
};
