#include "app/RuntimeCommands.h"

#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/JsonReader.h"
#include "kit/ManualClock.h"
#include "kit/Renderer.h"
#include "kit/Runtime.h"
#include "kit/ViewPainters.h"
#include "kit/Window.h"
#include "platform/PushClient.h"

#include <chrono>
#include <optional>

namespace {

// Longer waits would overflow the clock's time points.
constexpr double kLongestWait = 1e9;

std::string printable(const kit::Json& value) {
    return value.dump(-1, ' ', false, kit::Json::error_handler_t::replace);
}

} // namespace

void RuntimeCommands::push(ShellCommand& command, std::ostream& out) {
    const std::string text = command.remainder("a JSON object");
    std::string problem;
    std::optional<kit::Json> userInfo = kit::JsonReader::parse(text, &problem);
    if (!userInfo)
        throw ShellError("push needs a JSON object: the text " + problem);
    if (!userInfo->is_object())
        throw ShellError("push needs a JSON object, not " + printable(*userInfo));
    platform::PushClient::shared().deliverRemoteNotification(*userInfo);
    out << "delivered " << printable(*userInfo) << "\n";
}

void RuntimeCommands::wait(ShellCommand& command, std::ostream& out) {
    const double seconds = command.number("the seconds to wait");
    command.end();
    if (seconds < 0)
        throw ShellError("wait cannot go back in time (" + kit::describeNumber(seconds) + " s)");
    if (seconds > kLongestWait)
        throw ShellError("wait takes at most " + kit::describeNumber(kLongestWait) + " s");
    kit::Runtime& runtime = kit::Runtime::current();
    if (dynamic_cast<kit::ManualClock*>(&runtime.clock())) {
        runtime.loop().advance(kit::Seconds(seconds));
    } else {
        const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kit::Seconds(seconds));
        runtime.loop().runUntil([] { return false; }, limit);
    }
    out << "waited " << kit::describeNumber(seconds) << " s\n";
}

void RuntimeCommands::defaults(ShellCommand& command, std::ostream& out) {
    const kit::UserDefaults& store = kit::Runtime::current().userDefaults();
    if (command.atEnd()) {
        for (const auto& entry : store.all().items())
            if (entry.key() != StoreKey::kPassword)
                out << entry.key() << " = " << printable(entry.value()) << "\n";
        return;
    }
    const std::string key = command.word("a key");
    command.end();
    if (key == StoreKey::kPassword)
        throw ShellError("the password is kept in the credential store and is not shown");
    if (!store.contains(key))
        throw ShellError("nothing is stored under " + kit::quoted(key));
    out << printable(store.value(key)) << "\n";
}

void RuntimeCommands::snapshot(ShellCommand& command, std::ostream& out) {
    const std::string file = command.text("a file name");
    command.end();
    auto window = kit::Application::shared().keyWindow();
    if (!window)
        throw ShellError("no window is on screen");
    kit::Renderer(2, kit::ViewPainters::shared()).writePng(*window, file);
    out << "wrote " << file << " (" << kit::describe(window->bounds().size()) << " points)\n";
}
