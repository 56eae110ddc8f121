/*
 * Runs the runtime's loop until HTTP exchanges and the counted background work of map, offline-map
 * and web-picture services finish, delivering replies the reply gate holds back. settle repeats a
 * fixed round: deliver held replies, run pending work, count what is in flight, then sleep on the
 * loop until a new reply is held, nothing is in flight, or the real-time deadline passes. pass
 * builds on settle when the clock is virtual and simply runs the loop otherwise.
 */
#include "app/Settling.h"

#include "kit/Duration.h"
#include "kit/Geometry.h"
#include "kit/HttpClient.h"
#include "kit/ManualClock.h"
#include "kit/Runtime.h"
#include "platform/MapTileSource.h"
#include "platform/OfflineMapService.h"
#include "platform/WebImageCache.h"

namespace {

// Exchanges on the wire, offline map packages being unpacked, map tiles being read or decoded and web
// pictures being decoded (their outcomes come as replies do).
std::size_t inFlight(kit::Runtime& runtime) {
    std::size_t working = 0;
    // A service counts only when the runtime has it as a singleton; one it lacks adds nothing to
    // the total.
    if (runtime.hasSingleton<platform::OfflineMapService>())
        working += runtime.singleton<platform::OfflineMapService>().unpackingCount();
    if (runtime.hasSingleton<platform::MapTileSource>())
        working += runtime.singleton<platform::MapTileSource>().workingCount();
    if (runtime.hasSingleton<platform::WebImageCache>())
        working += runtime.singleton<platform::WebImageCache>().workingCount();
    return runtime.http().pendingCount() + working;
}

} // namespace

bool Settling::onVirtualClock() {
    return dynamic_cast<kit::ManualClock*>(&kit::Runtime::current().clock()) != nullptr;
}

void Settling::holdReplies() {
    kit::Runtime::current().http().replyGate().setHolding(true);
}

std::size_t Settling::settle(kit::Seconds realLimit) {
    kit::Runtime& runtime = kit::Runtime::current();
    kit::HttpClient& http = runtime.http();
    kit::RunLoop& loop = runtime.loop();
    // The deadline is on the steady wall clock, never the runtime's clock, so a virtual clock that
    // stands still cannot make settling wait forever.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(realLimit);
    for (;;) {
        // Replies may send further requests, which are waited for as well.
        http.replyGate().deliverHeld();
        loop.runPending();
        if (inFlight(runtime) == 0)
            return 0;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return inFlight(runtime);
        // Waking as soon as a reply is held lets the next round deliver it at once instead of
        // sleeping out the rest of the limit; rounding up keeps a fraction of a millisecond left
        // from becoming a zero wait.
        loop.runUntil([&] { return http.replyGate().hasHeld() || inFlight(runtime) == 0; },
                      std::chrono::ceil<std::chrono::milliseconds>(left));
    }
}

std::size_t Settling::pass(kit::Seconds duration) {
    kit::RunLoop& loop = kit::Runtime::current().loop();
    if (!onVirtualClock()) {
        // The predicate never holds, so the loop runs for the whole duration.
        loop.runUntil([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(duration));
        return 0;
    }
    // Refused before anything settles, so a wrong duration changes nothing.
    kit::Duration::after(loop.now(), duration);
    // The first settling lands what is already due before the timers fire; only the second
    // settling's count is returned.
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
