/*
 * Runs the shell's audit: it takes no arguments, asks LayoutAudit about every on-screen root,
 * prints each problem escaped for the terminal on its own line, then the count, worded in the
 * singular for exactly one.
 */
#include "app/AuditCommands.h"

#include "app/LayoutAudit.h"
#include "app/ScreenOutline.h"
#include "app/ShellCommand.h"
#include "kit/TerminalText.h"

void AuditCommands::audit(ShellCommand& command, std::ostream& out) {
    command.end();
    const auto problems = LayoutAudit::problems(ScreenOutline::roots());
    for (const auto& problem : problems)
        out << kit::TerminalText::escaped(problem) << "\n";
    out << "audit: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
}
