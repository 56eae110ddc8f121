// A push as the push service delivers it, through the application delegate's hand-over to the screens
// that observe pushes: the home screen (which stores messages in the database and shows them), the
// position and settings screens (set up by showing their tabs once) and the service chat (on screen, so
// that a service reply makes it ask again). The first byte picks the road (a remote notification as the
// system hands it over, the plain remote-notification callback, or an in-app custom message); the rest is
// the payload's JSON text. Requests the pushes cause get a well-formed empty list.
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "chat/RootMessageViewVC.h"
#include "common/FuncPublic.h"
#include "kit/Application.h"
#include "kit/JsonReader.h"
#include "platform/PushClient.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

struct Harness {
    Harness() {
        application.server().answerWith(200, "application/json", "[]");
        // What the bottom bar's tabs do.
        FuncPublic::TransitionView(1);
        FuncPublic::TransitionView(2);
        FuncPublic::GotoRoot();
        application.run("open ServerVC\n");
        home = std::dynamic_pointer_cast<RootMessageViewVC>(application.delegate().root);
        fuzzing::check(home != nullptr, "the home screen is the chat");
    }

    fuzzing::FuzzApplication application;
    std::shared_ptr<RootMessageViewVC> home;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size == 0)
        return 0;
    const std::optional<kit::Json> payload = kit::JsonReader::parse(fuzzing::textOf(data + 1, size - 1));
    if (!payload)
        return 0;
    switch (data[0] % 3) {
    case 0:
        platform::PushClient::shared().deliverRemoteNotification(*payload);
        break;
    case 1:
        harness.application.delegate().application_didReceiveRemoteNotification(kit::Application::shared(),
                                                                                *payload);
        break;
    default:
        platform::PushClient::shared().deliverCustomMessage(*payload);
        break;
    }
    harness.application.settle();
    harness.application.renew();
    // The chat shows the newest page again rather than every message received so far.
    harness.home->refreshUIAndData();
    return 0;
}
