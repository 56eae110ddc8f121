#include "app/Shell.h"

#include "app/AuditCommands.h"
#include "app/CameraCommands.h"
#include "app/DeviceCommands.h"
#include "app/DragCommand.h"
#include "app/EditCommands.h"
#include "app/MapCommands.h"
#include "app/PlatformCommands.h"
#include "app/RuntimeCommands.h"
#include "app/ScreenCommands.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TouchCommands.h"
#include "kit/Runtime.h"
#include "kit/SystemEvents.h"
#include "kit/TerminalText.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

struct CommandEntry {
    std::string_view name;
    void (*run)(ShellCommand&, std::ostream&);
};

constexpr CommandEntry kCommands[] = {
    {"show", ScreenCommands::show},
    {"open", ScreenCommands::open},
    {"tap", TouchCommands::tap},
    {"press", TouchCommands::press},
    {"move", TouchCommands::move},
    {"lift", TouchCommands::lift},
    {"hold", TouchCommands::hold},
    {"type", EditCommands::type},
    {"clear", EditCommands::clear},
    {"return", EditCommands::pressReturn},
    {"date", EditCommands::date},
    {"select", TouchCommands::select},
    {"slide", TouchCommands::slide},
    {"swipe", TouchCommands::swipe},
    {"alert", TouchCommands::pressAlertButton},
    {"pull", TouchCommands::pull},
    {"drag", DragCommand::drag},
    {"pick", PlatformCommands::pick},
    {"share", PlatformCommands::share},
    {"map", MapCommands::map},
    {"locate", MapCommands::locate},
    {"geocode", MapCommands::geocode},
    {"mic", DeviceCommands::mic},
    {"proximity", DeviceCommands::proximity},
    {"push", RuntimeCommands::push},
    {"wait", RuntimeCommands::wait},
    {"settle", RuntimeCommands::settle},
    {"defaults", RuntimeCommands::defaults},
    {"snapshot", RuntimeCommands::snapshot},
    {"scan", CameraCommands::scan},
    {"audit", AuditCommands::audit},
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
    Outcome outcome = Outcome::Continue;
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
    } catch (const std::exception& error) {
        out << "error: " << kit::TerminalText::escaped(error.what()) << "\n";
        outcome = Outcome::Failed;
    }
    for (const auto& event : kit::SystemEvents::shared().take())
        out << "event: " << kit::TerminalText::escaped(event) << "\n";
    return outcome;
}
