// A reply from the API server through the block client, as the silent sign-in receives it: the first
// byte picks the status and content type, the rest is the body. Accepted JSON goes to the success
// handler, which reads it as the screens do; everything else to the failure handler.
#include "FuzzEnvironment.h"
#include "FuzzInput.h"
#include "ScreenReading.h"
#include "common/WQBaiscApi.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

constexpr std::array<std::pair<int, const char*>, 8> kReplyHeads{{
    {200, "application/json"},
    {200, "text/html; charset=utf-8"},
    {299, "text/plain"},
    {201, "text/javascript"},
    {200, "TEXT/JSON"},
    {200, "application/xml"},
    {404, "application/json"},
    {500, "text/html"},
}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzEnvironment environment;
    if (size == 0)
        return 0;
    const auto& [status, contentType] = kReplyHeads[data[0] % kReplyHeads.size()];
    environment.server().answerWith(status, contentType, std::string(fuzzing::textOf(data + 1, size - 1)));
    WQBaiscApi::sharedInstance().updateByMobile(
        "13800000000", "secret", [](const kit::Json& reply) { fuzzing::readReplyAsTheScreensDo(reply); },
        [](const ApiError&) {});
    environment.awaitReplies();
    environment.reset();
    return 0;
}
