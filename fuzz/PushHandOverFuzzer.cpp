// A push as the push service delivers it, through the application delegate's hand-over to the screens'
// observers. The first byte picks the road (a remote notification as the system hands it over, the plain
// remote-notification callback, or an in-app custom message); the rest is the payload's JSON text.
#include "FuzzEnvironment.h"
#include "FuzzInput.h"
#include "common/AppDelegate.h"
#include "common/FuncPublic.h"
#include "common/PushObserver.h"
#include "common/PushType.h"
#include "kit/Application.h"
#include "kit/JsonReader.h"
#include "platform/PushClient.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Every field a push handler reads from "extras".
constexpr std::array kExtrasFields{"type",
                                   "locationaddress",
                                   "createdatetime",
                                   "locationtype",
                                   "gdlatitude",
                                   "gdlongitude",
                                   "dl",
                                   "content",
                                   "senderid",
                                   "equipmentId",
                                   "interactionid",
                                   "maillistname",
                                   "maillisticonpath",
                                   "voiceurl",
                                   "timelength",
                                   "messagesid",
                                   "message",
                                   "step"};

// Observes every push type and reads each field as the owning screen would.
class PushReadingScreen : public kit::ViewController {
public:
    void observe() {
        std::vector<std::pair<std::string_view, PushObserver::Method<PushReadingScreen>>> methods;
        for (auto code : {PushType::kWatchUnreachable, PushType::kPosition, PushType::kCallWatch,
                          PushType::kServiceReply, PushType::kServiceEvent, PushType::kInteraction,
                          PushType::kVoiceMessage, PushType::kTextMessage, PushType::kStepCount})
            methods.emplace_back(code, &PushReadingScreen::pushMessageHandle);
        m_observer.observe(*this, std::move(methods));
    }

    void pushMessageHandle(const PushPayload& payload) {
        for (const char* field : kExtrasFields)
            FuncPublic::IsNull(payload.extras(), field);
        FuncPublic::IsNull(payload.json(), "alert");
    }

private:
    PushObserver m_observer;
};

struct Harness {
    Harness() {
        kit::Application::shared().setDelegate(delegate);
        if (!kit::Application::shared().launch())
            throw std::runtime_error("fuzzing: the application did not launch");
        screen->observe();
    }

    fuzzing::FuzzEnvironment environment;
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
    std::shared_ptr<PushReadingScreen> screen = std::make_shared<PushReadingScreen>();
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
        harness.delegate->application_didReceiveRemoteNotification(kit::Application::shared(), *payload);
        break;
    default:
        platform::PushClient::shared().deliverCustomMessage(*payload);
        break;
    }
    harness.environment.reset();
    return 0;
}
