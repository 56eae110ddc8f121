// The interaction feed's reply of 1 k, 10 k and 30 k posts (30 k is 7.1 MiB, under the client's 8 MiB), from
// the request to the first page of posts on screen: the transfer from the loopback test server, decoding, the
// log line, the hand-over to the screen and its grid. Beside the time, "peak_MB" is the most memory held at
// once during one reply, counted by this program's operator new, above what was held before the request. Run
// with standard error on a pipe, as the shell's is:
//   build/bench/feed_reply_bench 2> >(cat >/dev/null)
#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "growth/GrowthInteraVC.h"
#include "kit/Application.h"
#include "kit/HttpClient.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/Window.h"
#include "support/ApiSettings.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};

void noteAllocated(std::size_t bytes) {
    const std::size_t held = g_held.fetch_add(bytes) + bytes;
    std::size_t peak = g_peak.load();
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
}

} // namespace

// Each block carries its size in front, so that delete can count what it gives back. The compiler, seeing
// these replace the library's, would take the offset for an overrun and the free() for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t bytes) {
    void* block = std::malloc(bytes + alignof(std::max_align_t));
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = bytes;
    noteAllocated(bytes);
    return static_cast<char*>(block) + alignof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
    if (!pointer)
        return;
    void* block = static_cast<char*>(pointer) - alignof(std::max_align_t);
    g_held.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}
#pragma GCC diagnostic pop

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

namespace {

constexpr const char* kFeedAction = "InteractionAction_findInteractions.action";

std::string feedReply(int posts) {
    kit::Json rows = kit::Json::array();
    for (int i = 0; i < posts; ++i)
        rows.push_back({{"interactionid", std::to_string(100000 + i)},
                        {"nickname", "宝宝妈妈"},
                        {"iconurl", "upload/icon/" + std::to_string(i % 50) + ".jpg"},
                        {"createdatetime", "2026-12-01 08:30:00"},
                        {"content", "今天宝贝自己穿好了衣服。"},
                        {"imageurls", "upload/p/" + std::to_string(i) + ".jpg;"},
                        {"commentcount", i % 9},
                        {"praise", i % 13},
                        {"orNotPraise", i % 2}});
    return kit::Json{{"rows", std::move(rows)}}.dump();
}

class FeedScreen {
public:
    explicit FeedScreen(int posts) : m_runtime({m_home.path(), true}) {
        m_server.reply(kFeedAction, support::ScriptedReply::json(feedReply(posts)));
        support::installApiSettings(m_runtime, m_server.root());
        FuncPublic::SaveDictionary({{"userid", "7"}}, StoreKey::kUser);
        auto navigation =
            std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        m_window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
        m_window->setRootViewController(navigation);
        m_window->makeKeyAndVisible();
        navigation->pushViewController(m_screen, false);
        awaitFeed(posts);
    }

    // Asks for the feed again and waits until its reply is on screen.
    void reload(int posts) {
        m_screen->AgainDownload(1);
        awaitFeed(posts);
    }

private:
    void awaitFeed(int posts) {
        const std::size_t requests = m_server.requestCount() + 1;
        const bool shown = m_runtime.loop().runUntil(
            [&] {
                return m_server.requestCount() >= requests && m_runtime.http().pendingCount() == 0 &&
                       m_screen->posts().size() == static_cast<std::size_t>(posts);
            },
            std::chrono::seconds(60));
        m_runtime.loop().runPending();
        if (!shown)
            throw std::runtime_error("the feed did not arrive");
    }

    support::TestApiServer m_server;
    support::TemporaryHome m_home;
    kit::Runtime m_runtime;
    std::shared_ptr<kit::Window> m_window;
    std::shared_ptr<GrowthInteraVC> m_screen = std::make_shared<GrowthInteraVC>();
};

void feedReplies(benchmark::State& state) {
    const int posts = static_cast<int>(state.range(0));
    FeedScreen screen(posts);
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = g_held.load();
        g_peak.store(before);
        screen.reload(posts);
        peak = std::max(peak, g_peak.load() - before);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(feedReplies)
    ->ArgName("posts")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
