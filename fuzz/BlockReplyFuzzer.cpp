// A reply from the API server through the block client to the screen that asked: the first byte picks
// the status and content type, the second the screen and how it is made to ask (ScreenDrives, the silent
// sign-in among them), the rest is the body of the reply to every request. Accepted JSON goes to the
// screen's success handler, everything else to its failure handler.
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "ScreenDrives.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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
    static fuzzing::FuzzApplication application;
    if (size < 2)
        return 0;
    const auto& [status, contentType] = kReplyHeads[data[0] % kReplyHeads.size()];
    const auto drives = fuzzing::blockDrives();
    application.server().answerWith(status, contentType, std::string(fuzzing::textOf(data + 2, size - 2)));
    fuzzing::runDrive(application, drives[data[1] % drives.size()]);
    application.reset();
    return 0;
}
