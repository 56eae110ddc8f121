/*
 * Runs the shell commands that act beyond the views: delivering a push payload, passing time,
 * settling HTTP exchanges, reading the preferences store and writing a picture of the key window.
 * wait and settle pass the number of exchanges still in flight to Settling::unsettledNote, and
 * printNote adds a line only when that note is not empty. defaults never prints the value stored
 * under StoreKey::kPassword, whether it lists every entry or is asked for that key.
 */
#include "app/RuntimeCommands.h"

#include "app/Settling.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/JsonText.h"
#include "kit/Keyboard.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "kit/SnapshotWriter.h"
#include "kit/Window.h"
#include "platform/PushClient.h"

namespace {

void printNote(std::ostream& out, const std::string& note) {
    if (!note.empty())
        out << "note: " << note << "\n";
}

} // namespace

void RuntimeCommands::push(ShellCommand& command, std::ostream& out) {
    // The payload must parse as a JSON object; it reaches the push client unchanged.
    const kit::Json userInfo = command.jsonObject("a JSON object");
    platform::PushClient::shared().deliverRemoteNotification(userInfo);
    // Its start only: a payload of megabytes would flood the terminal.
    out << "delivered " << kit::jsonStartForLog(userInfo) << "\n";
}

void RuntimeCommands::wait(ShellCommand& command, std::ostream& out) {
    const kit::Seconds duration = command.duration("the seconds to wait");
    command.end();
    const std::size_t inFlight = Settling::pass(duration);
    out << "waited " << kit::describeNumber(duration.count()) << " s\n";
    // The note is judged against the longest settle time, not against the wait's own duration.
    printNote(out, Settling::unsettledNote(inFlight, kit::Seconds(Settling::kLongestSettleSeconds)));
}

void RuntimeCommands::settle(ShellCommand& command, std::ostream& out) {
    // With no argument the limit is kLongestSettleSeconds; an argument replaces it and is also the
    // limit the note is judged against.
    const kit::Seconds limit = command.atEnd() ? kit::Seconds(Settling::kLongestSettleSeconds)
                                               : command.duration("the longest real time to settle");
    command.end();
    const std::size_t inFlight = Settling::settle(limit);
    out << "settled\n";
    printNote(out, Settling::unsettledNote(inFlight, limit));
}

void RuntimeCommands::defaults(ShellCommand& command, std::ostream& out) {
    const kit::UserDefaults& store = kit::Runtime::current().userDefaults();
    if (command.atEnd()) {
        // Listing skips the password without a word, while asking for it by key throws.
        for (const auto& entry : store.all().items())
            if (entry.key() != StoreKey::kPassword)
                out << entry.key() << " = " << kit::compactJsonText(entry.value()) << "\n";
        return;
    }
    const std::string key = command.word("a key");
    command.end();
    if (key == StoreKey::kPassword)
        throw ShellError("the password is kept in the credential store and is not shown");
    // A key that was never stored is an error, so no missing value is ever printed as null.
    if (!store.contains(key))
        throw ShellError("nothing is stored under " + kit::quoted(key));
    out << kit::compactJsonText(store.value(key)) << "\n";
}

void RuntimeCommands::snapshot(ShellCommand& command, std::ostream& out) {
    const std::string file = command.text("a file name");
    command.end();
    auto window = kit::Application::shared().keyWindow();
    if (!window)
        throw ShellError("no window is on screen");
    std::vector<kit::ViewPtr> overlays;
    // The keyboard's view is passed as an overlay so the picture shows it along with the window's
    // own tree.
    if (auto keyboard = kit::Keyboard::shared().view())
        overlays.push_back(keyboard);
    kit::SnapshotWriter::shared().write(*window, file, overlays);
    // The size printed is the window's bounds, in points.
    out << "wrote " << file << " (" << kit::describe(window->bounds().size()) << " points)\n";
}
