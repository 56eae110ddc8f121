/*
 * Drives the one shared OfflineMapService against a local scripted HTTP server while a manual
 * runtime controls the clock. The fixture builds a zip of two incompressible tiles and points the
 * service at the server's /maps/ path. loadCatalogue must run before item() is used, because items
 * come from the loaded catalogue. Every download reports through a callback into reports, and
 * stages() reduces those reports to a per-package stage sequence for comparison. The tests cover
 * catalogue refresh, oversized kept files at launch, queued one-at-a-time downloads, resuming by
 * Range, stall time-outs, removal, cancellation and refused packages.
 */
#include "platform/OfflineMapService.h"

#include "support/CapturedStderr.h"
#include "support/FileContents.h"
#include "support/ManualRuntime.h"
#include "support/PeakMemory.h"
#include "support/TestApiServer.h"
#include "support/ZipBuilder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

namespace fs = std::filesystem;
using platform::OfflineMapItem;
using platform::OfflineMapItemPtr;
using Service = platform::OfflineMapService;

class OfflineMapServiceTest : public support::ManualRuntimeTest {
protected:
    OfflineMapServiceTest() {
        support::ZipBuilder zip;
        zip.file("tiles/3/6/3.png", tileA).file("tiles/3/6/4.png", tileB);
        archive = zip.bytes();
        // Requests go under this prefix, so the catalogue is fetched as /maps/catalog.json and a
        // package url "bj.zip" as /maps/bj.zip.
        service().setServerUrl(server.root() + "/maps/");
    }

    // Every test uses the instance Service::shared() returns, except the relaunch test, which
    // builds a second one.
    static Service& service() { return Service::shared(); }

    std::string catalogue(const std::string& version, std::int64_t size = -1) const {
        // A negative size means the real archive length. A given size, such as 5000, is written
        // into both packages so that the catalogue can claim less than the server sends.
        const std::string bytes = std::to_string(size < 0 ? static_cast<std::int64_t>(archive.size()) : size);
        const auto package = [&](const char* name, const char* adcode, const char* url) {
            return std::string(R"({"name":")") + name + R"(","adcode":")" + adcode + R"(","size":)" + bytes +
                   R"(,"url":")" + url + "\"}";
        };
        // Index 0 is Beijing (110000, bj.zip) and index 1 is Shanghai (310000, sh.zip); item(),
        // and every test that uses it, relies on this order.
        return R"({"version":")" + version + R"(","municipalities":[)" +
               package("北京市", "110000", "bj.zip") + "," + package("上海市", "310000", "sh.zip") + "]}";
    }

    void loadCatalogue(const std::string& version, std::int64_t size = -1) {
        server.reply("/maps/catalog.json", support::ScriptedReply::json(catalogue(version, size)));
        std::optional<bool> newer;
        service().checkNewestData([&](bool answer) { newer = answer; });
        // The answer arrives through the event loop, so the loop runs until the callback fires,
        // for at most 10 s. An ASSERT inside this void helper ends only the helper.
        ASSERT_TRUE(loop().runUntil([&] { return newer.has_value(); }, std::chrono::seconds(10)));
    }

    // cutAfter stops the body after that many bytes. With hold set the connection stays open after
    // the cut, which makes a stall rather than a broken transfer.
    support::ScriptedReply archiveReply(std::optional<std::size_t> cutAfter = {}, bool hold = false) const {
        support::ScriptedReply reply;
        reply.body = archive;
        reply.contentType = "application/zip";
        reply.cutAfter = cutAfter;
        reply.holdAfterCut = hold;
        return reply;
    }

    // at() throws when the index is past the loaded catalogue's municipalities.
    OfflineMapItemPtr item(std::size_t index) const { return service().municipalities().at(index); }

    void download(const OfflineMapItemPtr& package) {
        service().download(package, [this](const OfflineMapItemPtr& reported, int stage,
                                           const kit::HttpTransferProgress& info) {
            // Reports are kept in arrival order with the package's adcode, so they can be filtered
            // per package later.
            reports.push_back({reported->adcode, stage, info});
        });
    }

    // Beijing's package sends 1000 bytes and then holds; Shanghai's waits behind it.
    bool startBeijingStalledAndShanghaiWaiting() {
        loadCatalogue("1");
        server.reply("/maps/bj.zip", archiveReply(1000, true));
        server.reply("/maps/sh.zip", archiveReply());
        download(item(0));
        download(item(1));
        // Seeing the first 1000 bytes proves Beijing's transfer is running and has now stalled,
        // with Shanghai queued behind it.
        return loop().runUntil([&] { return item(0)->downloadedSize == 1000; }, std::chrono::seconds(10));
    }

    bool waitForStage(int stage, std::size_t atLeast = 1) {
        return loop().runUntil(
            [&] {
                // Counts the reports of that stage. For example, waitForStage(Finished, 2) waits
                // until both packages have finished.
                return static_cast<std::size_t>(
                           std::count_if(reports.begin(), reports.end(),
                                         [&](const Report& r) { return r.stage == stage; })) >= atLeast;
            },
            std::chrono::seconds(10));
    }

    std::vector<int> stages(const std::string& adcode) const {
        std::vector<int> found;
        // Repeated stages in a row are collapsed into one. Started, Progress, Progress, Finished
        // becomes Started, Progress, Finished, so the many Progress reports compare as one.
        for (const auto& report : reports)
            if (report.adcode == adcode && (found.empty() || found.back() != report.stage))
                found.push_back(report.stage);
        return found;
    }

    fs::path folder() const { return service().folder(); }

    struct Report {
        std::string adcode;
        int stage;
        kit::HttpTransferProgress info;
    };
    // Bytes that do not compress, so that the archive is as long as its tiles.
    static std::string noise(unsigned seed) {
        // Fixed seeds make the tiles the same on every run, so results can be repeated, and 20 000
        // random bytes each keep the archive well past the 1000 and 5000 byte limits used below.
        std::mt19937 random(seed);
        std::string bytes(20000, '\0');
        for (auto& byte : bytes)
            byte = static_cast<char>(random());
        return bytes;
    }

    support::TestApiServer server;
    std::string tileA = noise(1);
    std::string tileB = noise(2);
    std::string archive;
    std::vector<Report> reports;
};

TEST_F(OfflineMapServiceTest, KeepsTheLastGoodCatalogueAndTellsWhetherItIsNewer) {
    loadCatalogue("1");
    EXPECT_EQ(service().version(), "1");
    EXPECT_EQ(service().municipalities().size(), 2u);
    EXPECT_EQ(support::fileContents(folder() / "catalog.json"), catalogue("1"));

    struct Case {
        const char* why;
        support::ScriptedReply reply;
        bool newer;
        const char* version;
    };
    // The body is a valid, newer catalogue; only the 500 status makes the service ignore it.
    support::ScriptedReply failure = support::ScriptedReply::json(catalogue("3"));
    failure.status = 500;
    std::string tooLong = catalogue("3");
    // Spaces keep the JSON valid while making it one byte longer than kMaxBytes, so only the
    // length refuses it.
    tooLong.resize(platform::OfflineMapCatalog::kMaxBytes + 1, ' ');
    const std::vector<Case> cases{
        {"the same version", support::ScriptedReply::json(catalogue("1")), false, "1"},
        {"longer than any catalogue", support::ScriptedReply::json(tooLong), false, "1"},
        {"not JSON", support::ScriptedReply::json("<html>"), false, "1"},
        {"a server error", failure, false, "1"},
        {"another version", support::ScriptedReply::json(catalogue("2")), true, "2"},
    };
    // The cases run in order against the state the previous one left, so every case before the
    // last must leave version "1" in place.
    for (const auto& [why, reply, expectedNewer, version] : cases) {
        SCOPED_TRACE(why);
        server.reply("/maps/catalog.json", reply);
        std::optional<bool> newer;
        service().checkNewestData([&](bool answer) { newer = answer; });
        ASSERT_TRUE(loop().runUntil([&] { return newer.has_value(); }, std::chrono::seconds(10)));
        EXPECT_EQ(*newer, expectedNewer);
        EXPECT_EQ(service().version(), version);
    }
}

// Sparse files of gigabytes: read, they would take as much memory and tens of seconds at launch.
TEST_F(OfflineMapServiceTest, KeptFilesLongerThanAnyRealOneAreMovedAsideUnread) {
    loadCatalogue("1");
    // kHuge is 2 << 30 bytes, which is 2 GiB.
    constexpr std::uintmax_t kHuge = std::uintmax_t(2) << 30;
    for (const char* name : {"catalog.json", "installed.json"}) {
        { std::ofstream(folder() / name, std::ios::binary) << catalogue("2"); }
        // resize_file pads the short catalogue with zero bytes up to kHuge, so that each kept file
        // starts with valid JSON.
        fs::resize_file(folder() / name, kHuge);
    }
    const auto peakBefore = support::peakResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    support::captureStderr();
    // The new instance reads its kept files while it is being constructed, so stderr is captured
    // around that construction to check that the move is logged.
    const auto relaunched = std::make_shared<Service>();
    const std::string log = support::capturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The rise in peak resident memory must stay under 64 MiB, far less than the 2 GiB files would
    // take if read.
    EXPECT_LT(support::peakResidentBytes() - peakBefore, 64u << 20);
    EXPECT_EQ(relaunched->version(), "");
    for (const char* name : {"catalog.json", "installed.json"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(folder() / name));
        EXPECT_EQ(fs::file_size(folder() / (std::string(name) + ".damaged")), kHuge);
        EXPECT_NE(log.find(std::string(name) + ".damaged"), std::string::npos) << log;
    }
}

TEST_F(OfflineMapServiceTest, WithoutAServerAsksNothing) {
    // With a server url that is not HTTP, the answer is false at once, with no request made and no
    // loop run.
    service().setServerUrl("ftp://maps.example/");
    std::optional<bool> newer;
    service().checkNewestData([&](bool answer) { newer = answer; });
    EXPECT_EQ(newer, false);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(OfflineMapServiceTest, DownloadsUnpacksAndInstallsOnePackageAfterAnother) {
    loadCatalogue("1");
    server.reply("/maps/bj.zip", archiveReply());
    server.reply("/maps/sh.zip", archiveReply());
    download(item(0));
    download(item(1));
    // Two Finished reports means both packages went through.
    ASSERT_TRUE(waitForStage(Service::Finished, 2));

    const std::vector<int> whole{Service::Started, Service::Progress, Service::Downloaded, Service::Unzipping,
                                 Service::Finished};
    EXPECT_EQ(stages("110000"), whole);
    std::vector<int> queued = whole;
    // Shanghai starts with Waiting because Beijing's download is running; the packages go one
    // after another.
    queued.insert(queued.begin(), Service::Waiting);
    EXPECT_EQ(stages("310000"), queued);
    const auto last = std::find_if(reports.rbegin(), reports.rend(),
                                   [](const Report& r) { return r.stage == Service::Progress; });
    // The last Progress report has received equal to expected, and both equal the whole archive
    // length.
    EXPECT_EQ(last->info.received, static_cast<std::int64_t>(archive.size()));
    EXPECT_EQ(last->info.expected, static_cast<std::int64_t>(archive.size()));
    EXPECT_EQ(item(0)->status, OfflineMapItem::Installed);
    EXPECT_TRUE(support::fileContents(folder() / "110000/tiles/3/6/4.png") == tileB);
    // After installing, the .part file is gone and no unpacking is left running.
    EXPECT_FALSE(fs::exists(folder() / "110000.part"));
    EXPECT_EQ(service().unpackingCount(), 0u);

    // Another catalogue version makes the installed package out of date.
    loadCatalogue("2");
    EXPECT_EQ(item(0)->status, OfflineMapItem::Expired);
}

TEST_F(OfflineMapServiceTest, PauseKeepsThePartAndTheNextDownloadAsksForTheRest) {
    loadCatalogue("1");
    const std::size_t half = archive.size() / 2;
    // Half the archive comes, then the connection holds, so the download is paused mid-transfer
    // rather than failed.
    server.reply("/maps/bj.zip", archiveReply(half, true));
    download(item(0));
    ASSERT_TRUE(loop().runUntil([&] { return item(0)->downloadedSize == static_cast<std::int64_t>(half); },
                                std::chrono::seconds(10)));
    // Pausing reports Cancelled, keeps the half-sized .part and leaves the package Cached.
    service().pause(item(0));

    EXPECT_EQ(stages("110000").back(), Service::Cancelled);
    EXPECT_FALSE(service().isDownloading(item(0)));
    EXPECT_EQ(item(0)->status, OfflineMapItem::Cached);
    EXPECT_EQ(fs::file_size(folder() / "110000.part"), half);

    reports.clear();
    server.reply("/maps/bj.zip", archiveReply());
    download(item(0));
    ASSERT_TRUE(waitForStage(Service::Finished));
    // The resumed request asks for bytes from half onward. The first Progress report already
    // counts past half, and expected is the whole archive rather than the rest.
    EXPECT_EQ(server.lastRequest().header("Range"), "bytes=" + std::to_string(half) + "-");
    const auto first = std::find_if(reports.begin(), reports.end(),
                                    [](const Report& r) { return r.stage == Service::Progress; });
    EXPECT_GT(first->info.received, static_cast<std::int64_t>(half));
    EXPECT_EQ(first->info.expected, static_cast<std::int64_t>(archive.size()));
    EXPECT_TRUE(support::fileContents(folder() / "110000/tiles/3/6/3.png") == tileA);
}

TEST_F(OfflineMapServiceTest, AServerThatIgnoresTheRangeStartsThePartOver) {
    loadCatalogue("1");
    fs::create_directories(folder());
    // 1000 bytes of 'x' stand as a part left from before, and they are not the archive's start.
    std::ofstream(folder() / "110000.part") << std::string(1000, 'x');
    auto reply = archiveReply();
    reply.ignoresRange = true;
    server.reply("/maps/bj.zip", reply);
    download(item(0));
    ASSERT_TRUE(waitForStage(Service::Finished));
    // The Range is still asked for, but the server sends the whole archive; the intact tile shows
    // that the part was started over rather than appended to.
    EXPECT_EQ(server.lastRequest().header("Range"), "bytes=1000-");
    EXPECT_TRUE(support::fileContents(folder() / "110000/tiles/3/6/3.png") == tileA);
}

TEST_F(OfflineMapServiceTest, ATransferThatBreaksOffFailsAndKeepsItsPart) {
    loadCatalogue("1");
    // Without hold the connection closes after 1000 bytes, so Failed comes from the break, not
    // from a time-out. The part and its size are kept.
    server.reply("/maps/bj.zip", archiveReply(1000));
    download(item(0));
    ASSERT_TRUE(waitForStage(Service::Failed));
    EXPECT_EQ(fs::file_size(folder() / "110000.part"), 1000u);
    EXPECT_EQ(item(0)->status, OfflineMapItem::Cached);
    EXPECT_EQ(item(0)->downloadedSize, 1000);
}

// A package whose body stops part-way fails after 30 s of the clock without a byte, so that the one
// waiting behind it goes on; a later download of it asks only for the rest.
TEST_F(OfflineMapServiceTest, APackageThatStopsComingFailsAndTheNextOneGoesOn) {
    ASSERT_TRUE(startBeijingStalledAndShanghaiWaiting());

    // After 29.9 s with no byte Beijing is still in Progress and Shanghai only Waiting; 0.2 s more
    // passes 30 s, Beijing fails, and Shanghai goes on.
    advance(29.9);
    EXPECT_EQ(stages("110000").back(), Service::Progress);
    EXPECT_EQ(stages("310000"), std::vector<int>{Service::Waiting});
    advance(0.2);
    EXPECT_EQ(stages("110000").back(), Service::Failed);
    ASSERT_TRUE(waitForStage(Service::Finished));
    EXPECT_EQ(item(1)->status, OfflineMapItem::Installed);
    EXPECT_EQ(item(0)->status, OfflineMapItem::Cached);
    EXPECT_EQ(fs::file_size(folder() / "110000.part"), 1000u);

    reports.clear();
    server.reply("/maps/bj.zip", archiveReply());
    download(item(0));
    ASSERT_TRUE(waitForStage(Service::Finished));
    // requestsFor is used because bj.zip was asked for twice; the newest request resumes from the
    // kept 1000 bytes.
    EXPECT_EQ(server.requestsFor("/maps/bj.zip").back().header("Range"), "bytes=1000-");
    EXPECT_EQ(item(0)->status, OfflineMapItem::Installed);
    EXPECT_TRUE(support::fileContents(folder() / "110000/tiles/3/6/3.png") == tileA);
}

// Only a stall fails a package: one that keeps coming, 20 s of the clock between its chunks, installs
// however long it takes in all.
TEST_F(OfflineMapServiceTest, APackageThatKeepsComingSlowlyInstallsHoweverLongItTakes) {
    loadCatalogue("1");
    auto slow = archiveReply();
    slow.chunked = true;
    slow.chunkInterval = std::chrono::milliseconds(50);
    server.reply("/maps/bj.zip", slow);
    download(item(0));

    const auto ended = [&] {
        return std::any_of(reports.begin(), reports.end(), [](const Report& r) {
            return r.stage == Service::Finished || r.stage == Service::Failed;
        });
    };
    // With 20 s of clock between chunks, each gap stays under the 30 s stall limit, while two or
    // more gaps add up to more than one time-out.
    const auto quietSpells = paceArrivals([&] { return item(0)->downloadedSize; }, ended, 20);
    ASSERT_TRUE(quietSpells);
    EXPECT_GE(*quietSpells, 2) << "the package took longer than one idle time-out in all";
    EXPECT_EQ(stages("110000").back(), Service::Finished) << "cut off while it kept coming";
    EXPECT_EQ(item(0)->status, OfflineMapItem::Installed);
    EXPECT_TRUE(support::fileContents(folder() / "110000/tiles/3/6/4.png") == tileB);
}

TEST_F(OfflineMapServiceTest, DeleteStopsADownloadWithoutAReportAndRemovesEverything) {
    ASSERT_TRUE(startBeijingStalledAndShanghaiWaiting());
    const std::size_t before = stages("110000").size();
    // Removing the running package adds no report for it (its stage count stays at before). It
    // also deletes its part and lets Shanghai go on.
    service().remove(item(0));

    ASSERT_TRUE(waitForStage(Service::Finished));
    EXPECT_EQ(stages("110000").size(), before);
    EXPECT_FALSE(fs::exists(folder() / "110000.part"));
    EXPECT_EQ(item(0)->status, OfflineMapItem::None);
    EXPECT_EQ(item(1)->status, OfflineMapItem::Installed);

    // Removing an installed package deletes its folder and sets its status back to None.
    service().remove(item(1));
    EXPECT_FALSE(fs::exists(folder() / "310000"));
    EXPECT_EQ(item(1)->status, OfflineMapItem::None);
}

TEST_F(OfflineMapServiceTest, ADownloadAgainWhileTheRemovedPackageIsStillUnpackingWaitsForIt) {
    loadCatalogue("1");
    server.reply("/maps/bj.zip", archiveReply());
    download(item(0));
    ASSERT_TRUE(waitForStage(Service::Unzipping));
    // When the unpacking has already ended there is nothing to wait for, so the test is skipped
    // rather than failed.
    if (service().unpackingCount() == 0)
        GTEST_SKIP() << "the unpacking ended before the package could be removed";
    service().remove(item(0));
    reports.clear();
    // The new download only waits while the removed package's unpacking still uses the part; it
    // starts once that unpacking ends.
    download(item(0));
    EXPECT_EQ(stages("110000"), std::vector<int>{Service::Waiting})
        << "the old unpacking still uses the part";

    ASSERT_TRUE(waitForStage(Service::Finished));
    EXPECT_EQ(stages("110000"),
              (std::vector<int>{Service::Waiting, Service::Started, Service::Progress, Service::Downloaded,
                                Service::Unzipping, Service::Finished}));
    EXPECT_EQ(item(0)->status, OfflineMapItem::Installed);
    EXPECT_TRUE(support::fileContents(folder() / "110000/tiles/3/6/4.png") == tileB);
    EXPECT_EQ(service().unpackingCount(), 0u);
}

TEST_F(OfflineMapServiceTest, CancelAllStopsTheRunningAndTheWaitingDownloads) {
    loadCatalogue("1");
    server.reply("/maps/bj.zip", archiveReply(1000, true));
    download(item(0));
    download(item(1));
    ASSERT_TRUE(loop().runUntil([&] { return item(0)->downloadedSize == 1000; }, std::chrono::seconds(10)));
    // Cancelling reports Cancelled for the running download and for the waiting one. sh.zip is
    // never requested, because Shanghai had not left the queue.
    service().cancelAll();

    EXPECT_EQ(stages("110000").back(), Service::Cancelled);
    EXPECT_EQ(stages("310000"), (std::vector<int>{Service::Waiting, Service::Cancelled}));
    EXPECT_FALSE(service().isDownloading(item(0)));
    EXPECT_FALSE(service().isDownloading(item(1)));
    EXPECT_EQ(server.requestsFor("/maps/sh.zip").size(), 0u);
}

TEST_F(OfflineMapServiceTest, APackageLongerThanTheCatalogueSaysIsRefused) {
    // The catalogue claims 5000 bytes for a longer archive, so the download is refused. Its part
    // is deleted and its status is None, not Cached.
    loadCatalogue("1", 5000);
    server.reply("/maps/bj.zip", archiveReply());
    download(item(0));
    ASSERT_TRUE(waitForStage(Service::Failed));
    EXPECT_FALSE(fs::exists(folder() / "110000.part"));
    EXPECT_FALSE(fs::exists(folder() / "110000"));
    EXPECT_EQ(item(0)->status, OfflineMapItem::None);
}

TEST_F(OfflineMapServiceTest, AnArchiveThatIsRefusedLeavesNothing) {
    // A zip holding only a symlink entry is downloaded whole but refused by the unpacker; the part
    // and the install folder are both removed.
    archive = support::ZipBuilder().symlink("tiles", "/etc").bytes();
    loadCatalogue("1");
    server.reply("/maps/bj.zip", archiveReply());
    download(item(0));
    ASSERT_TRUE(waitForStage(Service::Failed));
    EXPECT_EQ(stages("110000").back(), Service::Failed);
    EXPECT_FALSE(fs::exists(folder() / "110000.part"));
    EXPECT_FALSE(fs::exists(folder() / "110000"));
}

} // namespace
