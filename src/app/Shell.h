#pragma once

#include <istream>
#include <ostream>
#include <string>

struct ShellOptions {
    // Stop at the first command that cannot be done, with exit status 1.
    bool strict = false;
};

// The `watchapp` shell: reads commands one a line and prints what each does, driving whatever the key
// window shows through the same entry points a finger uses (see ShellCommand for the line format):
//   show                          the outline of what is on screen (ScreenOutline)
//   tap TARGET                    TARGET is #TAG or a quoted visible text (TouchCommands)
//   type TARGET TEXT, select TARGET ROW [COLUMN], slide TARGET VALUE, swipe left|right, alert TITLE
//   push JSON, wait SECONDS, defaults [KEY], snapshot FILE (RuntimeCommands)
//   quit
// A command that cannot be done prints "error: " and why, and the shell goes on. Between commands the
// run loop runs what is pending, as it would between two touches. Needs a kit::Runtime.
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
