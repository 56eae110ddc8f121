// The interaction feed's pictures on a real clock: 4 posts of 6 pictures, each a JPEG of many pixels but few
// bytes on the wire, shown as 100-point aspect-fill thumbnails. Measured while every picture is downloaded,
// decoded and reduced, and again on the next launch, which reads them from the disk cache: the longest time
// the run loop could not run anything (a 1 ms ticker's longest gap), and the longest the loop's thread
// was busy between two ticks (its processor time, which other programs on the machine do not lengthen).
#include "kit/Image.h"
#include "kit/Runtime.h"
#include "platform/WebImageCache.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <string>
#include <time.h>
#include <vector>

namespace {

constexpr int kPictures = 4 * 6;

struct Feed {
    support::TestApiServer server;
    std::vector<std::string> addresses;
    std::size_t bytesEach = 0;

    Feed(int width, int height) {
        const auto jpeg = kit::Image::filled(kit::Color::rgb(128, 64, 32), {double(width), double(height)})
                              ->encodeJpeg(0.5);
        bytesEach = jpeg.size();
        support::ScriptedReply reply;
        reply.body.assign(jpeg.begin(), jpeg.end());
        reply.contentType = "image/jpeg";
        for (int i = 0; i < kPictures; ++i) {
            const std::string path = "/upload/" + std::to_string(i) + ".jpg";
            server.reply(path, reply);
            addresses.push_back(server.root() + path);
        }
    }
};

double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

double wallMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The longest gaps between two ticks of the loop, in milliseconds.
struct Stall {
    double wall = 0;
    double busy = 0;
};

// Launches on the home folder and shows every picture of the feed.
Stall longestStallShowing(const Feed& feed, const std::filesystem::path& home) {
    kit::Runtime runtime({home, false});
    kit::RunLoop& loop = runtime.loop();
    // Started before the measurement: the HTTP client's and the cache's set-up is no picture's cost.
    platform::WebImageCache& cache = platform::WebImageCache::shared();
    Stall longest;
    double lastWall = 0;
    double lastBusy = 0;
    const auto tick = [&] {
        const double wall = wallMilliseconds();
        const double busy = threadMilliseconds();
        longest.wall = std::max(longest.wall, wall - lastWall);
        longest.busy = std::max(longest.busy, busy - lastBusy);
        lastWall = wall;
        lastBusy = busy;
    };
    const kit::Timer ticker = loop.schedule(kit::Seconds(0.001), tick, true);
    int receivers[kPictures] = {};
    int shown = 0;
    const kit::ShownBox thumbnail = kit::ShownBox::ofPoints({100, 100}, true);
    lastWall = wallMilliseconds();
    lastBusy = threadMilliseconds();
    for (int i = 0; i < kPictures; ++i)
        cache.load(
            feed.addresses[static_cast<std::size_t>(i)], &receivers[i],
            [&](const kit::ImagePtr&) { ++shown; }, thumbnail);
    if (!loop.runUntil([&] { return shown == kPictures; }, std::chrono::minutes(2)))
        throw std::runtime_error("the feed's pictures did not all show");
    tick();
    return longest;
}

void keepLonger(Stall& longest, const Stall& stall) {
    longest.wall = std::max(longest.wall, stall.wall);
    longest.busy = std::max(longest.busy, stall.busy);
}

void report(benchmark::State& state, const Feed& feed, const Stall& longest) {
    state.counters["longest_stall_ms"] = longest.wall;
    state.counters["longest_busy_ms"] = longest.busy;
    state.counters["bytes_each"] = double(feed.bytesEach);
}

void BM_FeedPicturesDownloaded(benchmark::State& state) {
    const Feed feed(int(state.range(0)), int(state.range(1)));
    Stall longest;
    for (auto _ : state) {
        const support::TemporaryHome home;
        keepLonger(longest, longestStallShowing(feed, home.path()));
    }
    report(state, feed, longest);
}

void BM_FeedPicturesFromDisk(benchmark::State& state) {
    const Feed feed(int(state.range(0)), int(state.range(1)));
    const support::TemporaryHome home;
    longestStallShowing(feed, home.path()); // the first launch downloads and keeps them
    Stall longest;
    for (auto _ : state)
        keepLonger(longest, longestStallShowing(feed, home.path()));
    report(state, feed, longest);
}

BENCHMARK(BM_FeedPicturesDownloaded)
    ->Args({4096, 4096})
    ->Args({32767, 512})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FeedPicturesFromDisk)
    ->Args({4096, 4096})
    ->Args({32767, 512})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
