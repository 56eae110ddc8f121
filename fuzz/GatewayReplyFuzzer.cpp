// A reply body from the API server through the form-POST gateway to the screen that asked: the first
// byte picks the screen and how it is made to ask (ScreenDrives), the rest is the body of the reply to
// every request it sends, and to every request those replies send. Bodies that are not JSON raise the
// throttled "没有数据!" alert instead.
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "ScreenDrives.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzApplication application;
    if (size == 0)
        return 0;
    const auto drives = fuzzing::gatewayDrives();
    application.server().answerWith(200, "text/html", std::string(fuzzing::textOf(data + 1, size - 1)));
    fuzzing::runDrive(application, drives[data[0] % drives.size()]);
    application.reset();
    return 0;
}
