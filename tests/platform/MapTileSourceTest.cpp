/*
 * Tests MapTileSource, which gives maps 256-pixel tiles keyed by zoom, x and y, from memory, from
 * installed offline packages, from a disk cache or from a server named by a URL template. show
 * records which keys a map, identified by any pointer, displays now; reading and decoding run on
 * an image worker, downloads go through the runtime's HTTP client, and tile() only looks in
 * memory. Work for keys no map shows any more is dropped. A failed tile is asked again after a
 * doubling back-off, or at once at a region change. The disk cache is trimmed oldest first above
 * its byte cap, never through a link. A last test checks the memory budget.
 */
#include "platform/MapTileSource.h"

#include "MapTileSourceTestApi.h"
#include "MapTiles.h"
#include "kit/HttpClient.h"
#include "support/ImageWorkerTestApi.h"
#include "support/WebImageServerTest.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using platform::MapTileKey;
using platform::MapTileSource;

using support::pngBytes;
using support::tileBytes;

class MapTileSourceTest : public support::WebImageServerTest {
protected:
    // Tiles are served under /images: serveTile("15/1/2.png", …) is tile 15/1/2.
    MapTileSourceTest() { source.setUrlTemplate(server.root() + "/images/{z}/{x}/{y}.png"); }

    void serveTile(const std::string& name, kit::Color color) {
        // pngReply wraps the bytes as a successful image reply.
        serve(name, support::pngReply(tileBytes(color)));
    }

    // Waits until no answer is on the wire and no tile is read or decoded.
    bool settled(const MapTileSource& of) {
        // Both conditions are needed: a download can finish while its decode is still running, and
        // a read can lead to a download.
        return waitUntil([&] { return runtime.http().pendingCount() == 0 && of.workingCount() == 0; });
    }
    bool settled() { return settled(source); }
    // Shows the tile alone (as a map does when its region changed) and lets the answer arrive.
    kit::ImagePtr fetched(const MapTileKey& key, bool retryFailed = true) {
        // The fixture itself serves as the map identity.
        source.show(this, {key}, retryFailed);
        EXPECT_TRUE(settled());
        return source.tile(key);
    }
    // A file of `bytes` (sparse: it costs no disk) written an hour ago.
    static void writeOldFile(const fs::path& path, std::uintmax_t bytes) {
        fs::create_directories(path.parent_path());
        // Creates an empty file and then sets its length; the hour-old write time makes it the
        // oldest in the cache.
        std::ofstream{path};
        fs::resize_file(path, bytes);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    fs::path installedTile(const std::string& adcode, const std::string& path) const {
        // Package tiles sit under a folder named by the adcode inside the home's offline map
        // folder.
        return home.path() / "Library/appdata/offlinemap" / adcode / "tiles" / path;
    }

    // The worker starts nothing until released, as when it is busy with other pictures.
    void holdWork() { kit::ImageWorkerTestApi::hold(platform::MapTileSourceTestApi::worker(source)); }
    void releaseWork() { kit::ImageWorkerTestApi::release(platform::MapTileSourceTestApi::worker(source)); }

    platform::MapTileSource source;
};

// Two regions of two tiles each at zoom 15, in different columns.
const std::vector<MapTileKey> kRegionA{{15, 1, 1}, {15, 1, 2}};
const std::vector<MapTileKey> kRegionB{{15, 2, 1}, {15, 2, 2}};

// A map panned away and back before its tiles were read: each tile of the region it shows is drawn.
TEST_F(MapTileSourceTest, ATileShownAgainBeforeItsWorkStartedIsDrawn) {
    for (const auto& key : kRegionA)
        serveTile(key.relativePath().string(), kRed);
    holdWork();
    // With the worker held, A is shown, then B, then A again: the second show of A must bring back
    // the work that showing B dropped.
    source.show(this, kRegionA, false);
    source.show(this, kRegionB, false);
    source.show(this, kRegionA, false);
    releaseWork();
    ASSERT_TRUE(settled());
    for (const auto& key : kRegionA)
        EXPECT_EQ(colorOf(source.tile(key)), kRed) << key.relativePath();
}

// After a quick pan the worker starts on the region shown, not the one left: its files are never read.
TEST_F(MapTileSourceTest, WorkForARegionLeftBeforeItStartedIsDropped) {
    for (const auto& key : kRegionB)
        serveTile(key.relativePath().string(), kGreen);
    // A damaged file is removed once read: it stays while nothing reads it.
    for (const auto& key : kRegionA) {
        fs::create_directories((source.cacheFolder() / key.relativePath()).parent_path());
        // A's cache files are damaged, and a damaged file is removed when read, so their survival
        // shows they were never read.
        std::ofstream(source.cacheFolder() / key.relativePath()) << "no tile";
    }
    holdWork();
    source.show(this, kRegionA, false);
    source.show(this, kRegionB, false);
    releaseWork();
    ASSERT_TRUE(settled());
    for (const auto& key : kRegionB)
        EXPECT_EQ(colorOf(source.tile(key)), kGreen) << key.relativePath();
    for (const auto& key : kRegionA)
        EXPECT_TRUE(fs::exists(source.cacheFolder() / key.relativePath())) << key.relativePath() << " read";
    // Only B's two tiles were downloaded; nothing was asked for A.
    EXPECT_EQ(server.requestCount(), kRegionB.size());
}

TEST_F(MapTileSourceTest, AsksForAMissingTileWhenAskedAndKeepsItInTheCache) {
    serveTile("15/1/2.png", kRed);
    // tile() only looks in memory, so it finds nothing and asks nothing.
    EXPECT_FALSE(source.tile({15, 1, 2})) << "looking up never asks the server";
    EXPECT_EQ(server.requestCount(), 0u);
    source.show(this, {{15, 1, 2}}, false);
    // The tile is already on its way, so even a retry request sends no second request.
    source.show(this, {{15, 1, 2}}, true);
    EXPECT_TRUE(source.isOnItsWay({15, 1, 2}));
    ASSERT_TRUE(settled());
    EXPECT_EQ(colorOf(source.tile({15, 1, 2})), kRed);
    EXPECT_TRUE(fs::exists(source.cacheFolder() / "15/1/2.png"));
    // The tile is in memory now, so showing it again asks nothing.
    source.show(this, {{15, 1, 2}}, true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestsFor("/images/15/1/2.png").size(), 1u)
        << "asked once at a time, and not once at hand";

    // A second source on the same cache folder starts with an empty memory.
    MapTileSource later;
    later.show(this, {{15, 1, 2}}, true);
    EXPECT_FALSE(later.tile({15, 1, 2})) << "read and decoded on the worker, not at once";
    ASSERT_TRUE(settled(later));
    EXPECT_EQ(colorOf(later.tile({15, 1, 2})), kRed) << "read from the cache without the server";
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(MapTileSourceTest, AFailedTileIsAskedAgainAtARegionChangeOrAfterADoublingBackOff) {
    struct Case {
        const char* why;
        support::ScriptedReply failure;
    };
    // Three kinds of failure; for each key, two failures are queued and then a good green reply,
    // answered in that order.
    support::ScriptedReply unavailable = support::pngReply(tileBytes(kRed));
    unavailable.status = 503;
    support::ScriptedReply brokenOff = support::pngReply(tileBytes(kRed));
    brokenOff.cutAfter = 100;
    const Case cases[] = {{"an error status", unavailable},
                          {"a body that is no image", support::ScriptedReply::json("{}")},
                          {"a reply broken off", brokenOff}};
    int row = 0;
    for (const auto& [why, failure] : cases) {
        SCOPED_TRACE(why);
        // Each case uses its own y (1, 2, 3), so back-offs from different cases do not mix.
        const MapTileKey key{15, 1, ++row};
        const std::string path = "/images/" + key.relativePath().string();
        server.reply(path, failure);
        server.reply(path, failure);
        server.reply(path, support::pngReply(tileBytes(kGreen)));
        EXPECT_FALSE(fetched(key, false));
        const auto firstRetry = source.retryTime(key);
        ASSERT_TRUE(firstRetry);
        // The first failure sets the retry time exactly kFirstBackOff ahead.
        EXPECT_EQ(*firstRetry - loop().now(), MapTileSource::kFirstBackOff);

        // Before its back-off only a region change asks again.
        EXPECT_FALSE(fetched(key, false));
        EXPECT_EQ(server.requestsFor(path).size(), 1u);
        // retryFailed asks at once despite the back-off, fails a second time and doubles the wait.
        EXPECT_FALSE(fetched(key, true));
        EXPECT_EQ(server.requestsFor(path).size(), 2u);
        ASSERT_TRUE(source.retryTime(key));
        EXPECT_EQ(*source.retryTime(key) - loop().now(), 2 * MapTileSource::kFirstBackOff) << "doubled";

        // Advancing by the full doubled back-off makes the tile due, and the third reply is green.
        advance(2 * MapTileSource::kFirstBackOff.count());
        EXPECT_EQ(colorOf(fetched(key, false)), kGreen);
        // Success clears the retry time.
        EXPECT_FALSE(source.retryTime(key));
        EXPECT_EQ(server.requestsFor(path).size(), 3u);
    }
}

TEST_F(MapTileSourceTest, TheBackOffStopsGrowingAtItsLongest) {
    support::ScriptedReply unavailable = support::pngReply(tileBytes(kRed));
    unavailable.status = 503;
    const MapTileKey key{15, 1, 2};
    // Eight failures in a row, each asked at once by retryFailed, so the back-off doubles past its
    // limit.
    for (int failure = 1; failure <= 8; ++failure) {
        server.reply("/images/15/1/2.png", unavailable);
        EXPECT_FALSE(fetched(key, true));
    }
    ASSERT_TRUE(source.retryTime(key));
    // The wait is capped at kLongestBackOff.
    EXPECT_EQ(*source.retryTime(key) - loop().now(), MapTileSource::kLongestBackOff);
}

TEST_F(MapTileSourceTest, DropsTheOldestCachedFilesOnceTheCachePassesItsCap) {
    serveTile("15/1/2.png", kRed);
    serveTile("15/1/3.png", kGreen);
    const std::size_t first = tileBytes(kRed).size();
    // An old tile that leaves room for exactly the first tile.
    const fs::path old = source.cacheFolder() / "15/0/0.png";
    // The old file is kCacheCapBytes minus the first tile's size, so the total is exactly the cap
    // once that tile is stored.
    writeOldFile(old, platform::MapTileSource::kCacheCapBytes - first);

    fetched({15, 1, 2});
    // Trimming starts only when the total is over the cap, not at it.
    EXPECT_TRUE(fs::exists(old)) << "the cache is full, not over";

    fetched({15, 1, 3});
    // The second tile takes the total over the cap, so the oldest file goes and both new tiles
    // stay.
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(source.cacheFolder() / "15/1/2.png"));
    EXPECT_TRUE(fs::exists(source.cacheFolder() / "15/1/3.png"));
}

TEST_F(MapTileSourceTest, ReadsInstalledPackagesFirstAndSkipsDamagedTiles) {
    // Two package folders, "110000" with a good green tile and "310000" with a damaged one.
    fs::create_directories(installedTile("110000", "15/1"));
    std::ofstream(installedTile("110000", "15/1/2.png"), std::ios::binary) << tileBytes(kGreen);
    fs::create_directories(installedTile("310000", "15/1"));
    std::ofstream(installedTile("310000", "15/1/3.png")) << "\x89PNG damaged";
    // An empty template leaves only the packages and the cache as sources.
    source.setUrlTemplate("");

    EXPECT_EQ(colorOf(fetched({15, 1, 2})), kGreen);
    // The damaged package tile yields nothing, and no server is asked.
    EXPECT_FALSE(fetched({15, 1, 3}));
    EXPECT_EQ(server.requestCount(), 0u);

    source.show(this, {{15, 1, 2}}, false);
    fs::remove_all(home.path() / "Library/appdata/offlinemap/110000");
    // After the package is removed and packagesChanged is called, its tile no longer stays in
    // memory.
    source.packagesChanged();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(source.tile({15, 1, 2}));
}

TEST_F(MapTileSourceTest, RefusesTemplatesThatAreNotWebAddressesWithAllThreePlaces) {
    // A file address, a template missing {y}, and a bare word.
    for (const std::string bad :
         {"file:///tmp/{z}/{x}/{y}.png", "http://tiles.example/{z}/{x}.png", "tiles"}) {
        source.setUrlTemplate(bad);
        // A refused template leaves no template set at all, not the previous valid one.
        EXPECT_EQ(source.urlTemplate(), "") << bad;
    }
    fetched({3, 1, 1});
    // With no template, a missing tile asks no server.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(MapTileSourceTest, TakesOnly256PixelTilesAndKeepsNoOtherInMemoryOrOnDisk) {
    struct Case {
        const char* why;
        std::string bytes;
        bool taken;
    };
    // Encodes a red square of side pixels as JPEG at quality 0.8.
    const auto jpeg = [](int side) {
        const auto bytes = kit::Image::filled(kRed, {double(side), double(side)})->encodeJpeg(0.8);
        return std::string(bytes.begin(), bytes.end());
    };
    // Only tiles of exactly 256 by 256 pixels are taken, PNG or JPEG alike; every other size is
    // refused.
    const Case cases[] = {
        {"a 256-pixel PNG", tileBytes(kRed), true},
        {"a 256-pixel JPEG", jpeg(256), true},
        {"a 4096-pixel PNG", pngBytes(kRed, {4096, 4096}), false},
        {"a PNG as wide as no surface", pngBytes(kRed, {40000, 100}), false},
        {"a 4-pixel PNG", pngBytes(kRed, {4, 4}), false},
        {"a 512-pixel JPEG", jpeg(512), false},
        {"a 256 x 255 PNG", pngBytes(kRed, {256, 255}), false},
    };
    int row = 0;
    for (const auto& [why, bytes, taken] : cases) {
        SCOPED_TRACE(why);
        const MapTileKey key{15, 2, ++row};
        serve(key.relativePath().string(), support::pngReply(bytes));
        const std::size_t memoryBefore = source.memory().bytes();
        EXPECT_EQ(fetched(key) != nullptr, taken);
        EXPECT_EQ(fs::exists(source.cacheFolder() / key.relativePath()), taken);
        // A refused tile counts as failed and gets a retry time.
        EXPECT_EQ(source.retryTime(key).has_value(), !taken);
        if (!taken) {
            // A refused tile takes no room in memory.
            EXPECT_EQ(source.memory().bytes(), memoryBefore);
        }
    }

    // A refused tile already in the cache (kept by an older version) goes, and the server is asked.
    const MapTileKey kept{15, 3, 1};
    fs::create_directories((source.cacheFolder() / kept.relativePath()).parent_path());
    std::ofstream(source.cacheFolder() / kept.relativePath(), std::ios::binary)
        << pngBytes(kRed, {40000, 100});
    serveTile(kept.relativePath().string(), kGreen);
    // The planted file is refused when read, and the tile comes from the server instead.
    EXPECT_EQ(colorOf(fetched(kept)), kGreen);
    EXPECT_EQ(server.requestsFor("/images/" + kept.relativePath().string()).size(), 1u);
}

TEST_F(MapTileSourceTest, TrimmingRemovesOnlyTheTilesItWroteAndNeverGoesThroughALink) {
    const fs::path outside = home.path() / "outside";
    const fs::path elsewhere = outside / "15/0/0.png";
    struct Case {
        const char* what;
        std::function<void(const fs::path& cache)> place;
        // The file left where it was, which the trimming of a full cache would have taken first.
        fs::path spared;
        bool cached;
    };
    // Each case places a large old file that trimming would take first if it counted it;
    // cap-sized, so any new tile takes the total over.
    const Case cases[] = {
        {"a file of another name in the cache",
         [](const fs::path& cache) { writeOldFile(cache / "notes.txt", MapTileSource::kCacheCapBytes); },
         "Library/Caches/maptiles/notes.txt", true},
        {"a tile-named file in a folder of another name",
         [](const fs::path& cache) { writeOldFile(cache / "old/0/0.png", MapTileSource::kCacheCapBytes); },
         "Library/Caches/maptiles/old/0/0.png", true},
        {"the cache a link to a folder outside the home",
         [&](const fs::path& cache) {
             writeOldFile(elsewhere, MapTileSource::kCacheCapBytes);
             fs::create_directory_symlink(outside, cache);
         },
         "outside/15/0/0.png", false},
        {"a zoom folder a link",
         [&](const fs::path& cache) {
             writeOldFile(elsewhere, MapTileSource::kCacheCapBytes);
             fs::create_directories(cache);
             fs::create_directory_symlink(outside / "15", cache / "15");
         },
         "outside/15/0/0.png", true},
    };
    // Tiles of another zoom level than the files placed, so that only the cache's own folders decide.
    int row = 0;
    for (const auto& [what, place, spared, cached] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from an empty cache folder and no outside folder.
        fs::remove_all(source.cacheFolder());
        fs::remove_all(outside);
        fs::create_directories(source.cacheFolder().parent_path());
        place(source.cacheFolder());
        // A new source for each case, so it sees the cache folder exactly as just placed.
        MapTileSource fresh;
        fresh.setUrlTemplate(server.root() + "/images/{z}/{x}/{y}.png");
        const MapTileKey key{16, 1, ++row};
        serveTile(key.relativePath().string(), kRed);
        fresh.show(this, {key}, true);
        ASSERT_TRUE(settled(fresh));
        EXPECT_EQ(colorOf(fresh.tile(key)), kRed) << "shown whether or not it could be kept";
        EXPECT_TRUE(fs::exists(home.path() / spared));
        // symlink_status checks the tile's own path without following a link: when the cache
        // folder itself is a link, nothing is kept.
        EXPECT_EQ(fs::exists(fs::symlink_status(source.cacheFolder() / key.relativePath())), cached);
        EXPECT_FALSE(fs::exists(outside / key.relativePath())) << "nothing written through the link";
    }
}

TEST_F(MapTileSourceTest, WorkForATileNoMapShowsAnyMoreIsDropped) {
    serveTile("15/1/2.png", kRed);
    // A local int's address is a map identity distinct from the fixture's.
    const int someMap = 0;
    // Dropped while it is looked for on the worker: not asked of the server.
    source.show(&someMap, {{15, 1, 2}}, true);
    // Stopping while the worker still looks for the tile ends the work before any request.
    source.stopShowing(&someMap);
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(source.memory().count(), 0u);

    // Dropped while it is on the wire: not decoded, not kept.
    source.show(&someMap, {{15, 1, 2}}, true);
    // Waits until the download is pending, then stops showing the tile.
    ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() == 1; }));
    source.stopShowing(&someMap);
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(source.tile({15, 1, 2}));
    // The reply that arrived is neither decoded into memory nor written to the cache.
    EXPECT_FALSE(fs::exists(source.cacheFolder() / "15/1/2.png"));
}

TEST(MapTileMemoryTest, KeepsTheMostRecentTilesWithinItsByteBudget) {
    platform::MapTileMemory memory;
    const auto tile = kit::Image::filled(kit::Color::black(), {256, 256});
    // Twice as many 256-pixel tiles as the byte budget holds, so half must be evicted.
    const int tiles = 2 * static_cast<int>(platform::MapTileMemory::kBytes / tile->rgba().size());
    for (int x = 0; x < tiles; ++x) {
        memory.remember({15, x, 0}, tile);
        ASSERT_LE(memory.bytes(), platform::MapTileMemory::kBytes);
        // Finding tile 15/0/0 each round marks it most recently used, so it survives while later
        // tiles push others out.
        ASSERT_TRUE(memory.find({15, 0, 0})) << "the most recently used stays";
    }
    // The budget ends exactly full, so kBytes holds a whole number of these tiles.
    EXPECT_EQ(memory.bytes(), platform::MapTileMemory::kBytes);
    // Tile 1 is the least recently used and has been evicted.
    EXPECT_FALSE(memory.find({15, 1, 0}));
    EXPECT_TRUE(memory.find({15, tiles - 1, 0}));

    // Lookups that found nothing take no bytes and only count.
    for (int x = 0; x < 2 * static_cast<int>(platform::MapTileMemory::kTiles); ++x)
        memory.remember({16, x, 0}, nullptr);
    // Empty entries fill up to kTiles of them and no more, and take no bytes.
    EXPECT_EQ(memory.count(), platform::MapTileMemory::kTiles);
    EXPECT_EQ(memory.bytes(), 0u);
}

} // namespace
