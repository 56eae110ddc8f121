/*
 * Tests the web image cache against a local scripted server. The fixture's load helper records
 * each receiver's last delivered image and how many deliveries it got. Checks look at the server's
 * request count and at the files in the cache folder. Replacing `cache` with a fresh one from
 * newCache() forgets what was in memory but keeps the same home folder on disk, which is how
 * several tests reach the disk path and show what was or was not kept. Cases cover memory hits,
 * disk hits, removal, shared and replaced loads, dropped work, failures, reduction to a shown box,
 * and oversized pictures or files.
 */
#include "platform/WebImageCache.h"

#include "kit/Runtime.h"
#include "support/CapturedStderr.h"
#include "support/PeakMemory.h"
#include "support/WebImageServerTest.h"

#include <fstream>
#include <gmock/gmock.h>
#include <memory>
#include <regex>

namespace {

class WebImageCacheTest : public support::WebImageServerTest {
protected:
    // The folder the cache is expected to use. Tests list it and compare it with the shared
    // cache's own folder.
    std::filesystem::path folder() const { return home.path() / "Library" / "Caches" / "WebImages"; }
    std::unique_ptr<platform::WebImageCache> newCache() {
        // Every cache built here uses the same home and HTTP client, so files written by one
        // instance are found by the next.
        return std::make_unique<platform::WebImageCache>(home.path(), runtime.http());
    }
    // Loads for a receiver, remembering what was delivered to it.
    void load(platform::WebImageCache& cache, const std::string& url, int receiver) {
        // Only the address of the int is passed. It identifies the receiver to the cache, and
        // isLoading and cancelAll are asked by that same address.
        cache.load(url, &receivers[receiver], [this, receiver](const kit::ImagePtr& image) {
            delivered[receiver] = image;
            ++deliveries[receiver];
        });
    }
    // True once the callback ran at least once, whatever image it carried.
    bool loadedInto(int receiver) const { return deliveries[receiver] > 0; }
    // Serves a PNG of one colour and that many pixels at /images/<name> and returns its address.
    std::string servePicture(const std::string& name, int width, int height, kit::Color color) {
        support::ScriptedReply reply;
        // Width and height are given as doubles but are pixel counts here. The PNG bytes become
        // the reply body.
        const auto png = kit::Image::filled(color, {double(width), double(height)})->encodePng();
        reply.body.assign(png.begin(), png.end());
        reply.contentType = "image/png";
        return serve(name, reply);
    }

    // Initialised after the base fixture, whose home and runtime newCache needs.
    std::unique_ptr<platform::WebImageCache> cache = newCache();
    // Three slots, one per receiver number 0 to 2, used as indexes by load, delivered and
    // deliveries.
    int receivers[3] = {};
    kit::ImagePtr delivered[3];
    int deliveries[3] = {};
};

TEST_F(WebImageCacheTest, DownloadsOnceThenServesFromMemoryAtOnce) {
    const std::string url = serveImage("head.png", kRed);
    load(*cache, url, 0);
    // The first load must go to the server, so nothing can have been delivered before the call
    // returns.
    EXPECT_FALSE(loadedInto(0));
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0); }));
    EXPECT_EQ(colorOf(delivered[0]), kRed);

    load(*cache, url, 1);
    // The second load finds the image in memory and delivers it synchronously.
    EXPECT_TRUE(loadedInto(1)); // before the call returned
    EXPECT_EQ(colorOf(delivered[1]), kRed);
    // One request in all, so the second load did not download again.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest().method, "GET");
}

TEST_F(WebImageCacheTest, FileIsNamedByAHashOfTheAddressUnderLibraryCaches) {
    const std::string url = serveImage("head.png", kGreen);
    load(*cache, url, 0);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0); }));

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    // The file name is 64 lowercase hex digits, not the address itself.
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex("[0-9a-f]{64}")));
    // Masked to the permission bits: only the owner may read and write the file.
    EXPECT_EQ(std::filesystem::status(files[0]).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(WebImageCacheTest, DiskCopySurvivesANewCache) {
    const std::string url = serveImage("head.png", kRed);
    load(*cache, url, 0);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0); }));

    cache = newCache();
    load(*cache, url, 1);
    // With memory empty, the disk copy is read off the calling thread, so delivery comes later.
    EXPECT_FALSE(loadedInto(1)); // the disk is read on the worker
    ASSERT_TRUE(waitUntil([&] { return loadedInto(1); }));
    EXPECT_EQ(colorOf(delivered[1]), kRed);
    // Still one request, so the image came from the disk copy.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebImageCacheTest, RemovalForcesANewDownload) {
    const std::string url = serveImage("head.png", kRed);
    // Registered second for the same name, so the server answers the next request with green.
    serveImage("head.png", kGreen); // the second reply
    load(*cache, url, 0);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0); }));

    cache->removeImage(url);
    // The file is gone as soon as removeImage returns.
    EXPECT_TRUE(std::filesystem::is_empty(folder()));
    load(*cache, url, 1);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(1); }));
    // Green shows the image was downloaded again rather than found in memory or on disk.
    EXPECT_EQ(colorOf(delivered[1]), kGreen);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(WebImageCacheTest, RemovingAnAddressLeavesTheOthers) {
    const std::string kept = serveImage("kept.png", kRed);
    const std::string removed = serveImage("removed.png", kGreen);
    load(*cache, kept, 0);
    load(*cache, removed, 1);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0) && loadedInto(1); }));

    cache->removeImage(removed);
    // Removing an address that was never loaded must neither fail nor touch the kept file.
    cache->removeImage(server.root() + "/images/never-loaded.png");
    cache = newCache();
    load(*cache, kept, 2);
    // This waits for the load to end rather than for a delivery, so the wait also finishes if the
    // disk copy were missing.
    ASSERT_TRUE(waitUntil([&] { return !cache->isLoading(&receivers[2]); }));
    EXPECT_TRUE(loadedInto(2));
    // Two requests from the first cache and none from the new one, so kept was read from disk.
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(WebImageCacheTest, ReceiversOfOneAddressShareOneDownload) {
    // The 100 ms delay keeps the download in flight while the second receiver asks for the same
    // address.
    const std::string url = serveImage("head.png", kRed, std::chrono::milliseconds(100));
    load(*cache, url, 0);
    load(*cache, url, 1);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0) && loadedInto(1); }));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebImageCacheTest, ANewLoadReplacesTheReceiversEarlierOne) {
    const std::string first = serveImage("first.png", kRed, std::chrono::milliseconds(200));
    const std::string second = serveImage("second.png", kGreen);
    load(*cache, first, 0);
    // Waits until the slow first request reaches the server, so the replacement happens
    // mid-download.
    ASSERT_TRUE(untilRequested(1, *cache));
    load(*cache, second, 0);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0); }));
    // Gives a late delivery of the first picture time to arrive, so the count below would catch
    // it.
    settle();
    EXPECT_EQ(deliveries[0], 1);
    EXPECT_EQ(colorOf(delivered[0]), kGreen);
    EXPECT_FALSE(cache->isLoading(&receivers[0]));
}

// A receiver that asks for another address before its first picture was found drops the search: the first
// address is not even downloaded.
TEST_F(WebImageCacheTest, WorkForAnAddressNoLongerAskedForIsDropped) {
    const std::string first = serveImage("first.png", kRed);
    const std::string second = serveImage("second.png", kGreen);
    load(*cache, first, 0);
    load(*cache, second, 0);
    // Right after both loads, at most one piece of work is queued for this receiver.
    EXPECT_LE(cache->workingCount(), 1u);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0); }));
    settle();
    EXPECT_EQ(deliveries[0], 1);
    EXPECT_EQ(colorOf(delivered[0]), kGreen);
    // The first address was never requested from the server at all.
    EXPECT_TRUE(server.requestsFor("/images/first.png").empty());
    EXPECT_EQ(cache->workingCount(), 0u);
}

// Once the view that would show the picture is gone, nothing more is read, decoded or kept for it.
TEST_F(WebImageCacheTest, WorkForAViewThatHasGoneIsDropped) {
    const std::string url = serveImage("head.png", kRed);
    auto view = std::make_shared<int>(0);
    // The fourth argument is an empty box. The fifth is a weak pointer to the only owner of the
    // view.
    cache->load(
        url, &receivers[0], [this](const kit::ImagePtr&) { ++deliveries[0]; }, {},
        std::weak_ptr<const void>(view));
    // Dropping the last owner expires the weak pointer before the download can finish.
    view.reset();
    ASSERT_TRUE(waitUntil([&] { return !cache->isLoading(&receivers[0]); }));
    settle();
    EXPECT_FALSE(loadedInto(0));
    // Passes whether the folder was never created or is empty.
    EXPECT_FALSE(std::filesystem::exists(folder()) && !std::filesystem::is_empty(folder()));
    EXPECT_EQ(cache->workingCount(), 0u);
}

TEST_F(WebImageCacheTest, CancelledLoadDeliversNothingWhileOthersStillGetTheirs) {
    const std::string url = serveImage("head.png", kRed, std::chrono::milliseconds(100));
    load(*cache, url, 0);
    load(*cache, url, 1);
    // Both receivers share the one download, which must be under way before receiver 0 cancels.
    ASSERT_TRUE(untilRequested(1, *cache));
    cache->cancelAll(&receivers[0]);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(1); }));
    settle();
    EXPECT_FALSE(loadedInto(0));
}

TEST_F(WebImageCacheTest, DamagedFileIsDownloadedAgainAndReplaced) {
    const std::string url = serveImage("head.png", kRed);
    load(*cache, url, 0);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0); }));
    const auto file = std::filesystem::directory_iterator(folder())->path();
    // Overwrites the stored picture with text that cannot be decoded.
    std::ofstream(file, std::ios::trunc) << "not an image";

    cache = newCache();
    load(*cache, url, 1);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(1); }));
    EXPECT_EQ(colorOf(delivered[1]), kRed);
    // Two requests: the damaged file was not trusted and the picture was fetched again.
    EXPECT_EQ(server.requestCount(), 2u);
    // The file now decodes, so the new download replaced it.
    EXPECT_NE(kit::Image::fromFile(file), nullptr);
}

// The name becomes the suffix of each generated test's name.
struct FailureCase {
    const char* name;
    support::ScriptedReply reply;
};

class WebImageCacheFailureTest : public WebImageCacheTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebImageCacheFailureTest, DeliversNothingKeepsNothingAndTriesAgainNextTime) {
    const std::string url = serve("head.png", GetParam().reply);
    load(*cache, url, 0);
    ASSERT_TRUE(untilRequested(1, *cache));
    advance(platform::WebImageCache::kDownloadTimeout.count()); // ends a silent server's request
    ASSERT_TRUE(waitUntil([&] { return !cache->isLoading(&receivers[0]); }));
    EXPECT_FALSE(loadedInto(0));
    // A failed download leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(folder()) && !std::filesystem::is_empty(folder()));

    load(*cache, url, 0);
    // A second request proves the failure was not remembered.
    EXPECT_TRUE(untilRequested(2, *cache));
}

support::ScriptedReply replyWith(int status, std::string body, std::string contentType) {
    support::ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

// Three failure kinds: an error status, a body that is not a PNG despite its type, and a server
// that never answers.
INSTANTIATE_TEST_SUITE_P(Failures, WebImageCacheFailureTest,
                         ::testing::Values(FailureCase{"NotFound", replyWith(404, "missing", "text/plain")},
                                           FailureCase{"NotAnImage",
                                                       replyWith(200, "<html></html>", "image/png")},
                                           FailureCase{"Silent", support::ScriptedReply::silence()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebImageCacheTest, ServerThatCannotBeReachedDeliversNothing) {
    const std::string url = server.root() + "/images/head.png";
    // Stopped before the load, so the connection itself fails.
    server.stop();
    load(*cache, url, 0);
    ASSERT_TRUE(waitUntil([&] { return !cache->isLoading(&receivers[0]); }));
    EXPECT_FALSE(loadedInto(0));
}

TEST_F(WebImageCacheTest, RuntimeKeepsOneSharedCacheUnderTheHomeFolder) {
    platform::WebImageCache& shared = platform::WebImageCache::shared();
    // Both calls return the same object.
    EXPECT_EQ(&shared, &platform::WebImageCache::shared());
    // The shared cache keeps its files in the same home folder this fixture uses.
    EXPECT_EQ(shared.folder(), folder());
}

// A photo of 2000 x 1000 pixels shown in a 100-point thumbnail needs at most 200 pixels a side.
TEST_F(WebImageCacheTest, EachReceiverGetsThePictureReducedToItsBox) {
    const std::string url = servePicture("photo.png", 2000, 1000, kRed);
    const kit::ShownBox boxes[]{
        kit::ShownBox::ofPoints({100, 100}, true),
        kit::ShownBox::ofPoints({100, 100}, false),
        {},
    };
    for (int receiver = 0; receiver < 3; ++receiver)
        cache->load(
            url, &receivers[receiver],
            [this, receiver](const kit::ImagePtr& image) { delivered[receiver] = image; }, boxes[receiver]);
    ASSERT_TRUE(waitUntil([&] { return delivered[0] && delivered[1] && delivered[2]; }));
    EXPECT_EQ(server.requestCount(), 1u);
    // Traced: the first box gives 400 x 200, a fifth of each side, the second gives 200 x 100, a
    // tenth, and the empty box keeps all 2000 x 1000. One download serves all three.
    const std::pair<int, int> expected[]{{400, 200}, {200, 100}, {2000, 1000}};
    for (int receiver = 0; receiver < 3; ++receiver) {
        EXPECT_EQ(delivered[receiver]->pixelWidth(), expected[receiver].first) << receiver;
        EXPECT_EQ(delivered[receiver]->pixelHeight(), expected[receiver].second) << receiver;
        EXPECT_EQ(colorOf(delivered[receiver]), kRed) << receiver;
    }
    // From memory, each size is the one kept for it.
    kit::ImagePtr again;
    cache->load(
        url, &receivers[0], [&](const kit::ImagePtr& image) { again = image; }, boxes[0]);
    // The same pointer means the copy kept for that box is returned, not a new reduction.
    EXPECT_EQ(again, delivered[0]);
}

// No drawing surface is 40000 pixels wide: kept on disk, such a picture broke every snapshot, also after a
// relaunch, although the server later sent a good one.
TEST_F(WebImageCacheTest, APictureNoSurfaceCanHoldIsNeitherShownNorKept) {
    const std::string url = servePicture("head.png", 40000, 100, kRed);
    servePicture("head.png", 4, 4, kGreen); // the next reply
    // Stderr is captured so the message about the limit can be checked.
    support::captureStderr();
    load(*cache, url, 0);
    ASSERT_TRUE(waitUntil([&] { return !cache->isLoading(&receivers[0]); }));
    EXPECT_THAT(support::capturedStderr(),
                testing::HasSubstr("40000 x 100 pixels has a side over the limit"));
    EXPECT_FALSE(loadedInto(0));
    // Nothing was written, so a relaunch would not find the broken picture.
    EXPECT_FALSE(std::filesystem::exists(folder()) && !std::filesystem::is_empty(folder()));

    cache = newCache();
    load(*cache, url, 1);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(1); }));
    // A new cache downloads again and gets the good picture.
    EXPECT_EQ(colorOf(delivered[1]), kGreen);
}

// Such a picture kept on disk by an earlier version goes even when the server now has none to send.
TEST_F(WebImageCacheTest, AStoredFileThatGivesNoPictureIsRemoved) {
    support::ScriptedReply missing;
    missing.status = 404;
    const std::string url = serve("head.png", missing);
    const auto wide = kit::Image::filled(kRed, {40000, 100})->encodePng();
    // Puts the oversized picture straight into the folder the cache reads, under the file name it
    // uses for this address.
    platform::WebImageDiskCache(home.path(), folder()).write(url, std::string(wide.begin(), wide.end()));

    support::captureStderr();
    load(*cache, url, 0);
    ASSERT_TRUE(waitUntil([&] { return !cache->isLoading(&receivers[0]); }));
    support::capturedStderr();
    EXPECT_FALSE(loadedInto(0));
    // The server sends nothing, yet the stored file is removed.
    EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

// Files of gigabytes under the names of shown pictures (sparse: they cost no disk) are not read: they go,
// and the pictures are downloaded again, without the memory or the time a whole read would take.
TEST_F(WebImageCacheTest, StoredFilesLongerThanAnyDownloadAreFetchedAgain) {
    std::vector<std::string> urls;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        urls.push_back(serveImage(name, kGreen));
        const auto stored = platform::WebImageDiskCache(home.path(), folder()).pathFor(urls.back());
        std::filesystem::create_directories(folder());
        std::ofstream(stored, std::ios::binary) << "x";
        // 2 << 30 is 2 GiB. Each file is extended without writing its bytes.
        std::filesystem::resize_file(stored, std::uintmax_t{2} << 30);
    }
    const std::uint64_t peakBefore = support::peakResidentBytes();
    support::captureStderr();
    for (int i = 0; i < 3; ++i)
        load(*cache, urls[static_cast<std::size_t>(i)], i);
    ASSERT_TRUE(waitUntil([&] { return loadedInto(0) && loadedInto(1) && loadedInto(2); }));
    support::capturedStderr();
    // Peak resident memory may grow by less than 64 MiB (64 << 20), far below one file's size.
    EXPECT_LT(support::peakResidentBytes() - peakBefore, std::uint64_t{64} << 20);
    // Each of the three addresses was downloaded once.
    EXPECT_EQ(server.requestCount(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colorOf(delivered[i]), kGreen);
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        EXPECT_LE(entry.file_size(), platform::WebImageDiskCache::kMaxFileBytes);
}

} // namespace
