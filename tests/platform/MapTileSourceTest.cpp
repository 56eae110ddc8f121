#include "platform/MapTileSource.h"

#include "kit/HttpClient.h"
#include "support/WebImageServerTest.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class MapTileSourceTest : public support::WebImageServerTest {
protected:
    // Tiles are the fixture's served images: serveImage("15/1/2.png", …) is tile 15/1/2.
    MapTileSourceTest() { source.setUrlTemplate(server.root() + "/images/{z}/{x}/{y}.png"); }

    bool settled() {
        return waitUntil([&] { return runtime.http().pendingCount() == 0; });
    }

    fs::path installedTile(const std::string& adcode, const std::string& path) const {
        return home.path() / "Library/appdata/offlinemap" / adcode / "tiles" / path;
    }

    platform::MapTileSource source;
};

TEST_F(MapTileSourceTest, FetchesAMissingTileOnceAndKeepsItInTheCache) {
    serveImage("15/1/2.png", kRed);
    EXPECT_FALSE(source.tile(15, 1, 2)) << "never waited for";
    ASSERT_TRUE(settled());
    EXPECT_EQ(colorOf(source.tile(15, 1, 2)), kRed);
    EXPECT_TRUE(fs::exists(source.cacheFolder() / "15/1/2.png"));

    serve("15/1/3.png", support::ScriptedReply::json("{}"));
    EXPECT_FALSE(source.tile(15, 1, 3));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(source.tile(15, 1, 3)) << "no image came";
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestsFor("/images/15/1/2.png").size(), 1u);
    EXPECT_EQ(server.requestsFor("/images/15/1/3.png").size(), 1u);

    platform::MapTileSource later;
    EXPECT_EQ(colorOf(later.tile(15, 1, 2)), kRed) << "read from the cache without the server";
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(MapTileSourceTest, DropsTheOldestCachedFilesOnceTheCachePassesItsCap) {
    serveImage("15/1/2.png", kRed);
    serveImage("15/1/3.png", kGreen);
    const std::size_t first = kit::Image::filled(kRed, {4, 4})->encodePng().size();
    // An old file (sparse: it costs no disk) that leaves room for exactly the first tile.
    const fs::path old = source.cacheFolder() / "old.png";
    fs::create_directories(source.cacheFolder());
    std::ofstream{old};
    fs::resize_file(old, platform::MapTileSource::kCacheCapBytes - first);
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));

    source.tile(15, 1, 2);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(fs::exists(old)) << "the cache is full, not over";

    source.tile(15, 1, 3);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(source.cacheFolder() / "15/1/2.png"));
    EXPECT_TRUE(fs::exists(source.cacheFolder() / "15/1/3.png"));
}

TEST_F(MapTileSourceTest, ReadsInstalledPackagesFirstAndSkipsDamagedTiles) {
    fs::create_directories(installedTile("110000", "15/1"));
    const auto png = kit::Image::filled(kGreen, {4, 4})->encodePng();
    std::ofstream(installedTile("110000", "15/1/2.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    fs::create_directories(installedTile("310000", "15/1"));
    std::ofstream(installedTile("310000", "15/1/3.png")) << "\x89PNG damaged";
    source.setUrlTemplate("");

    EXPECT_EQ(colorOf(source.tile(15, 1, 2)), kGreen);
    EXPECT_FALSE(source.tile(15, 1, 3));
    EXPECT_EQ(server.requestCount(), 0u);

    fs::remove_all(home.path() / "Library/appdata/offlinemap/110000");
    source.packagesChanged();
    EXPECT_FALSE(source.tile(15, 1, 2));
}

TEST_F(MapTileSourceTest, RefusesTemplatesThatAreNotWebAddressesWithAllThreePlaces) {
    for (const std::string bad :
         {"file:///tmp/{z}/{x}/{y}.png", "http://tiles.example/{z}/{x}.png", "tiles"}) {
        source.setUrlTemplate(bad);
        EXPECT_EQ(source.urlTemplate(), "") << bad;
    }
    EXPECT_FALSE(source.tile(3, 1, 1));
    EXPECT_EQ(runtime.http().pendingCount(), 0u);
}

} // namespace
