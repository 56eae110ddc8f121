/*
 * Reads the shell's lines one at a time and runs each through a fixed table of named commands,
 * printing their output, any error and the system events each one raised. run owns the reading
 * loop and decides when to stop; execute handles one line: it parses it, treats quit apart, looks
 * the name up in the table, calls the handler, then runs the loop's pending work. Every failure
 * reaches run only as Outcome::Failed, which ends the shell with status 1 in strict mode and is
 * otherwise passed over.
 */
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
#include "app/ScrollCommands.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/ShellLineReader.h"
#include "app/SmsCommands.h"
#include "app/TouchCommands.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/SystemEvents.h"
#include "kit/TerminalText.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// One row of the command table; run is null only for quit, which execute answers before the
// lookup, so it is never called.
struct CommandEntry {
    std::string_view name;
    void (*run)(ShellCommand&, std::ostream&);
    // One line for `help`: the arguments, then what the command does.
    std::string_view help;
};

// Declared ahead because the table names it before its body, and its body reads the table.
void help(ShellCommand& command, std::ostream& out);

// help prints the rows in this order, and the lookup takes the first row whose name matches, so a
// repeated name would hide the later row.
constexpr CommandEntry kCommands[] = {
    {"help", help, "the commands, one line each"},
    {"show", ScreenCommands::show, "the navigation stack and the outline of what is on screen"},
    {"screens", ScreenCommands::screens, "the registered screen classes, sorted"},
    {"open", ScreenCommands::open, "CLASS [JSON]: makes that screen, hands it the values, pushes it"},
    {"tap", TouchCommands::tap, "[switch] TARGET: a finger goes down and up where it is drawn"},
    {"press", TouchCommands::press, "TARGET: the finger goes down on it and stays"},
    {"move", TouchCommands::move, "TARGET: the held finger moves there"},
    {"lift", TouchCommands::lift, "[cancel]: the held finger lifts (or the system takes the touch away)"},
    {"hold", TouchCommands::hold, "TARGET SECONDS: press, wait, lift"},
    {"scroll", ScrollCommands::scroll,
     "TARGET | up|down [TARGET]: brings it into view, or moves a list by a screen"},
    {"type", EditCommands::type, "TARGET TEXT: starts editing the input and types"},
    {"clear", EditCommands::clear, "TARGET [TEXT]: empties the input with the delete key, then types"},
    {"return", EditCommands::pressReturn, "presses the return key of the input being edited"},
    {"date", EditCommands::date, "yyyy-MM-dd | yyyy-MM-dd HH:mm | HH:mm: turns the frontmost date picker"},
    {"select", TouchCommands::select,
     "TARGET ROW [COLUMN]: taps a table row (COLUMN: section) once in view, or turns a wheel to it"},
    {"slide", TouchCommands::slide, "TARGET VALUE: drags a slider (or the one beside a text)"},
    {"swipe", TouchCommands::swipe, "left|right [TARGET]: swipes across it or the screen"},
    {"alert", TouchCommands::pressAlertButton, "TITLE: presses that button of the newest alert or sheet"},
    {"pull", TouchCommands::pull, "TARGET: drags the list holding it down past its refresh header"},
    {"drag", DragCommand::drag,
     "TARGET DX DY [fast|SPEED]: the nearest scroll view around it that can move that way follows"},
    {"pick", PlatformCommands::pick, "FILE | cancel: answers the image picker"},
    {"share", PlatformCommands::share, "done|failed|cancelled: answers the share sheet"},
    {"sms", SmsCommands::sms, "sent|cancelled|failed: answers the message composer"},
    {"map", MapCommands::map, "tap LAT LON | pin N | drag N LAT LON: touches the frontmost map"},
    {"locate", MapCommands::locate, "LAT LON [\"ADDRESS\"] | fail CODE: the phone's next position"},
    {"geocode", MapCommands::geocode, "LAT LON \"ADDRESS\": the geocoder knows that place from now on"},
    {"mic", DeviceCommands::mic,
     "FILE | silence | deny | allow: what the microphone hears, or its permission"},
    {"proximity", DeviceCommands::proximity, "near|away: the proximity sensor"},
    {"push", RuntimeCommands::push, "JSON: delivers a remote notification"},
    {"wait", RuntimeCommands::wait, "SECONDS: runs the main loop that long"},
    {"settle", RuntimeCommands::settle, "[SECONDS]: lets the HTTP exchanges in flight finish"},
    {"defaults", RuntimeCommands::defaults, "[KEY]: prints the preferences"},
    {"snapshot", RuntimeCommands::snapshot, "FILE: draws the window to a PNG"},
    {"scan", CameraCommands::scan, "FILE: hands a picture to the QR reader on screen"},
    {"audit", AuditCommands::audit, "lists the layout problems of what is on screen, then their count"},
    {"quit", nullptr, "ends the shell"},
};

void help(ShellCommand& command, std::ostream& out) {
    command.end();
    // Names are padded to the longest plus two spaces: with "help" (4) and "proximity" (9), width
    // is 9 and "help" gets 7 spaces, so every help text starts in column 11.
    std::size_t width = 0;
    for (const auto& entry : kCommands)
        width = std::max(width, entry.name.size());
    for (const auto& entry : kCommands)
        out << entry.name << std::string(width - entry.name.size() + 2, ' ') << entry.help << "\n";
}

// An error echoes at most this much of what it quotes.
constexpr std::size_t kMostEchoedBytes = 1024;

// The text cut to kMostEchoedBytes, at the start of a character, saying how much was left out.
std::string bounded(std::string text) {
    if (text.size() <= kMostEchoedBytes)
        return text;
    std::size_t cut = kMostEchoedBytes;
    // UTF-8 continuation bytes have 10 in their top two bits; stepping back over them makes the
    // cut fall on a lead byte. For 1030 bytes where byte 1024 continues a two-byte character, cut
    // becomes 1023 and the note says "(7 bytes more)".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    const std::size_t left = text.size() - cut;
    text.resize(cut);
    return text + "... (" + std::to_string(left) + " bytes more)";
}

} // namespace

int Shell::run(std::istream& in, std::ostream& out) {
    ShellLineReader reader(in);
    std::string line;
    for (;;) {
        const ShellLineReader::Result read = reader.next(line);
        if (read == ShellLineReader::Result::End)
            break;
        Outcome outcome = Outcome::Failed;
        // A line that is too long is not run, but counts as Failed, so strict mode stops on it.
        if (read == ShellLineReader::Result::TooLong)
            out << "error: the line is longer than " << ShellLineReader::kMostBytes
                << " bytes; the rest of it is skipped\n";
        else
            outcome = execute(line, out);
        // The command's log lines, then its output.
        kit::LogBatch::flush();
        out.flush();
        if (outcome == Outcome::Quit)
            break;
        // In strict mode the first failing line ends the shell with status 1; otherwise failures
        // go on, and both quit and the end of input return 0.
        if (outcome == Outcome::Failed && m_options.strict)
            return 1;
    }
    return 0;
}

Shell::Outcome Shell::execute(const std::string& line, std::ostream& out) {
    Outcome outcome = Outcome::Continue;
    try {
        auto command = ShellCommand::parse(line);
        // A line that parses to no command is skipped without failing.
        if (!command)
            return Outcome::Continue;
        // Handled before the lookup because its table row has no handler; end still applies to
        // what follows the word.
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
        // Work the command queued runs before the next line, and anything it throws is reported as
        // this command's error.
        kit::Runtime::current().loop().runPending();
    } catch (const std::exception& error) {
        // Escaping comes before the cut, so the limit counts the bytes actually written.
        out << "error: " << bounded(kit::TerminalText::escaped(error.what())) << "\n";
        outcome = Outcome::Failed;
    }
    // Events are drained whether or not the command failed, so each is printed once, after any
    // error line.
    for (const auto& event : kit::SystemEvents::shared().take())
        out << "event: " << kit::TerminalText::escaped(event) << "\n";
    return outcome;
}
