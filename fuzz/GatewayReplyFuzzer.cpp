// A reply body from the API server through the form-POST gateway: trimmed, decoded, and handed to a
// screen's reply method, which reads it as the screens do. Bodies that are not JSON raise the throttled
// "没有数据!" alert instead.
#include "FuzzEnvironment.h"
#include "FuzzInput.h"
#include "ScreenReading.h"
#include "common/SGGateway.h"
#include "kit/ViewController.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

class ReplyScreen : public kit::ViewController {
public:
    void ReturnInfo(kit::Json& obj) { fuzzing::readReplyAsTheScreensDo(obj["apiReturnData"]); }
};

struct Harness {
    fuzzing::FuzzEnvironment environment;
    std::shared_ptr<ReplyScreen> screen = std::make_shared<ReplyScreen>();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    harness.environment.server().answerWith(200, "text/html", std::string(fuzzing::textOf(data, size)));
    SGGateway::defaultGateway().gateway(*harness.screen, &ReplyScreen::ReturnInfo, kit::Json::object(),
                                        kit::Json{{"mobilenumber", "13800000000"}, {"Password", "secret"}},
                                        "UserAction_userLoginFor2.action", "POST");
    harness.environment.awaitReplies();
    harness.environment.reset();
    return 0;
}
