#include "app/Settling.h"

#include "kit/Duration.h"
#include "kit/Geometry.h"
#include "kit/HttpClient.h"
#include "kit/ManualClock.h"
#include "kit/Runtime.h"

bool Settling::onVirtualClock() {
    return dynamic_cast<kit::ManualClock*>(&kit::Runtime::current().clock()) != nullptr;
}

std::size_t Settling::settle(kit::Seconds realLimit) {
    kit::Runtime& runtime = kit::Runtime::current();
    kit::HttpClient& http = runtime.http();
    runtime.loop().runUntil([&http] { return http.pendingCount() == 0; },
                            std::chrono::duration_cast<std::chrono::milliseconds>(realLimit));
    return http.pendingCount();
}

std::size_t Settling::pass(kit::Seconds duration) {
    kit::RunLoop& loop = kit::Runtime::current().loop();
    if (!onVirtualClock()) {
        loop.runUntil([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(duration));
        return 0;
    }
    // Refused before anything settles, so a wrong duration changes nothing.
    kit::Duration::after(loop.now(), duration);
    settle();
    loop.advance(duration);
    return settle();
}

std::string Settling::unsettledNote(std::size_t inFlight, kit::Seconds realLimit) {
    if (inFlight == 0)
        return {};
    return std::to_string(inFlight) + (inFlight == 1 ? " exchange is" : " exchanges are") +
           " still on the wire after " + kit::describeNumber(realLimit.count()) + " s";
}
