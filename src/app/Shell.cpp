#include "app/Shell.h"

#include "app/PlatformAnswerCommands.h"
#include "app/RuntimeCommands.h"
#include "app/ScreenOutline.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TouchCommands.h"
#include "kit/Runtime.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

void show(ShellCommand& command, std::ostream& out) {
    command.end();
    out << ScreenOutline::text();
}

struct CommandEntry {
    std::string_view name;
    void (*run)(ShellCommand&, std::ostream&);
};

constexpr CommandEntry kCommands[] = {
    {"show", show},
    {"tap", TouchCommands::tap},
    {"type", TouchCommands::type},
    {"select", TouchCommands::select},
    {"slide", TouchCommands::slide},
    {"swipe", TouchCommands::swipe},
    {"alert", TouchCommands::pressAlertButton},
    {"push", RuntimeCommands::push},
    {"wait", RuntimeCommands::wait},
    {"defaults", RuntimeCommands::defaults},
    {"snapshot", RuntimeCommands::snapshot},
    {"map", PlatformAnswerCommands::map},
    {"locate", PlatformAnswerCommands::locate},
    {"geocode", PlatformAnswerCommands::geocode},
};

} // namespace

int Shell::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        const Outcome outcome = execute(line, out);
        out.flush();
        if (outcome == Outcome::Quit)
            break;
        if (outcome == Outcome::Failed && m_options.strict)
            return 1;
    }
    return 0;
}

Shell::Outcome Shell::execute(const std::string& line, std::ostream& out) {
    try {
        auto command = ShellCommand::parse(line);
        if (!command)
            return Outcome::Continue;
        if (command->name() == "quit") {
            command->end();
            return Outcome::Quit;
        }
        const auto entry =
            std::find_if(std::begin(kCommands), std::end(kCommands),
                         [&](const CommandEntry& entry) { return entry.name == command->name(); });
        if (entry == std::end(kCommands))
            throw ShellError("unknown command " + kit::quoted(command->name()));
        entry->run(*command, out);
        kit::Runtime::current().loop().runPending();
        return Outcome::Continue;
    } catch (const std::exception& error) {
        out << "error: " << error.what() << "\n";
        return Outcome::Failed;
    }
}
