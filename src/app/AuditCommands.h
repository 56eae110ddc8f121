#pragma once

#include <ostream>

class ShellCommand;

// The shell's layout check.
class AuditCommands {
public:
    // audit: what is drawn wrong on screen (LayoutAudit), one line a problem, then "audit: N problems".
    static void audit(ShellCommand& command, std::ostream& out);
};
