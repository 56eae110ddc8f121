/*
 * Implements `sms`: reads one outcome word, maps it to a MessageComposeResult, finishes the
 * composer currently on screen with it and echoes the outcome.
 */
#include "app/SmsCommands.h"

#include "app/ScreenStack.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "platform/MessageComposeViewController.h"

#include <map>

namespace {

using platform::MessageComposeResult;

// The only outcome words accepted; lookup is exact, so "Sent" is rejected.
const std::map<std::string, MessageComposeResult> kResults{
    {"sent", MessageComposeResult::Sent},
    {"cancelled", MessageComposeResult::Cancelled},
    {"failed", MessageComposeResult::Failed},
};

// The composer presented frontmost in the key window.
std::shared_ptr<platform::MessageComposeViewController> composerOnScreen() {
    std::shared_ptr<platform::MessageComposeViewController> found;
    // Walks the whole presentation chain and keeps the last on-screen composer it meets, which is
    // taken as the frontmost.
    for (const auto& screen : ScreenStack::presentationChain())
        if (auto composer = std::dynamic_pointer_cast<platform::MessageComposeViewController>(screen);
            composer && composer->isOnScreen())
            found = composer;
    if (!found)
        throw ShellError("no message composer is on screen");
    return found;
}

} // namespace

void SmsCommands::sms(ShellCommand& command, std::ostream& out) {
    const std::string outcome = command.word("how the message ends (sent, cancelled or failed)");
    // Leftover arguments are reported before the word itself is checked.
    command.end();
    const auto result = kResults.find(outcome);
    if (result == kResults.end())
        throw ShellError("a message ends sent, cancelled or failed, not " + kit::quoted(outcome));
    // The composer is looked up only after the word is known to be valid, so a bad word fails even
    // when none is shown.
    composerOnScreen()->finish(result->second);
    out << "message " << outcome << "\n";
}
