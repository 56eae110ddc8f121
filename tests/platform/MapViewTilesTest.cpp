/*
 * Tests how a map view loads tiles from a test server, retries failed ones and takes tiles from an
 * offline package. The fixture registers the UI painters, points the shared MapTileSource at the
 * server's /images/{z}/{x}/{y}.png, and answers every unscripted request with a green tile. It
 * shows a 320 x 400 map at y 64 in the window, centred on kShanghai at zoom 15.
 * settleAsTheShellDoes runs due work, then waits until no HTTP exchange is pending and the tile
 * source is idle; snapshots render the whole window and pixels are probed. Retry tests script
 * per-path replies, advance the manual clock by back-off steps and count requests per path.
 */
#include "MapTiles.h"
#include "kit/HttpClient.h"
#include "kit/Renderer.h"
#include "kit/ViewPainters.h"
#include "kit/Window.h"
#include "platform/MapProjection.h"
#include "platform/MapTileGrid.h"
#include "platform/MapTileSource.h"
#include "platform/MapView.h"
#include "platform/OfflineMapService.h"
#include "platform/UiPiecePainters.h"
#include "support/PixelProbe.h"
#include "support/WebImageServerTest.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

namespace {

using platform::LocationCoordinate;
using platform::MapTileKey;
using platform::MapTileSource;

const LocationCoordinate kShanghai{31.2304, 121.4737};

using support::tileBytes;

// A map in a window over the test server's tiles, drawn as the shell's snapshot draws it.
class MapViewTilesTest : public support::WebImageServerTest {
protected:
    MapViewTilesTest() {
        platform::addUiPiecePainters(kit::ViewPainters::shared());
        MapTileSource::shared().setUrlTemplate(server.root() + "/images/{z}/{x}/{y}.png");
        // Paths with no scripted reply get a green tile, so a fully green map means every tile in
        // sight arrived.
        server.setDefaultReply(tileReply(kGreen));
        window->addSubview(map);
        window->makeKeyAndVisible();
        map->setZoomLevel(15);
        map->setCenterCoordinate(kShanghai);
    }

    static support::ScriptedReply tileReply(kit::Color color) { return support::pngReply(tileBytes(color)); }

    // What the shell's settle does: run what is due, then let every exchange on the wire finish and every
    // tile be read and decoded.
    void settleAsTheShellDoes() {
        // Due work runs first, since that is where tile requests are issued.
        runPending();
        ASSERT_TRUE(waitUntil([&] {
            return runtime.http().pendingCount() == 0 && MapTileSource::shared().workingCount() == 0;
        }));
    }
    void nudge() {
        // A one-point shift keeps the same tiles in sight but counts as a move, which asks again
        // for failed tiles.
        map->setCenterCoordinate(
            map->coordinateForPoint({map->bounds().width / 2 + 1, map->bounds().height / 2}));
        settleAsTheShellDoes();
    }

    kit::ImagePtr snapshot() {
        // Layout first, so the rendered frames are current.
        window->layoutIfNeeded();
        return kit::Renderer(1, kit::ViewPainters::shared()).render(*window);
    }
    kit::Color colourAtTheCentre() {
        return support::colorAt(*snapshot(), {map->frame().midX(), map->frame().midY()});
    }
    // Whether the centre and the four corners of the map show the colour.
    bool drawnAllOver(kit::Color color) {
        const auto image = snapshot();
        const kit::Rect area = map->frame();
        // The four corners are sampled 2 points inside the map so no pixel outside it is read.
        for (const kit::Point point :
             {kit::Point{area.midX(), area.midY()}, kit::Point{area.minX() + 2, area.minY() + 2},
              kit::Point{area.maxX() - 2, area.minY() + 2}, kit::Point{area.minX() + 2, area.maxY() - 2},
              kit::Point{area.maxX() - 2, area.maxY() - 2}})
            if (!support::near(support::colorAt(*image, point), color))
                return false;
        return true;
    }

    // The tile under the map's centre.
    MapTileKey centreTile() const {
        // The zoom is truncated to a whole tile level; 15.2 asks for level-15 tiles.
        const int level = static_cast<int>(map->zoomLevel());
        const kit::Point world = platform::MapProjection::worldPoint(map->centerCoordinate(), level);
        // Tiles are 256 points square at their level, so a world x of 1000 falls in column 3.
        return {level, static_cast<int>(world.x / 256), static_cast<int>(world.y / 256)};
    }
    std::string centreTilePath() const { return "/images/" + centreTile().relativePath().string(); }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    std::shared_ptr<platform::MapView> map = std::make_shared<platform::MapView>(kit::Rect{0, 64, 320, 400});
};

TEST_F(MapViewTilesTest, TheFirstSnapshotAfterAnyMoveDrawsTheTilesOfTheNewRegion) {
    struct Move {
        const char* what;
        std::function<void(platform::MapView&)> change;
    };
    const Move moves[] = {
        {"shown", [](platform::MapView&) {}},
        {"centred elsewhere",
         [](platform::MapView& m) {
             m.setCenterCoordinate({-33.8688, 151.2093});
         }},
        {"zoomed", [](platform::MapView& m) { m.setZoomLevel(17.5); }},
        {"made taller",
         [](platform::MapView& m) {
             // Taking the whole window makes the map larger, so tiles outside the old area come
             // into sight.
             m.setFrame({0, 0, 320, 568});
         }},
    };
    for (const auto& [what, change] : moves) {
        SCOPED_TRACE(what);
        // Changes build on each other: each one is applied to the map as the previous one left it.
        change(*map);
        settleAsTheShellDoes();
        EXPECT_TRUE(drawnAllOver(kGreen));
    }
}

TEST_F(MapViewTilesTest, AFailedTileIsAskedAgainAfterItsBackOffAndAtTheNextMove) {
    support::ScriptedReply unavailable = tileReply(kRed);
    unavailable.status = 503;
    const std::string path = centreTilePath();
    // Replies for a path are used in order: two 503s, then a blue tile.
    server.reply(path, unavailable);
    server.reply(path, unavailable);
    server.reply(path, tileReply(kBlue));
    settleAsTheShellDoes();
    EXPECT_FALSE(support::near(colourAtTheCentre(), kRed)) << "a 503's body is not drawn";
    // The first settle sent exactly one request for the centre tile.
    EXPECT_EQ(server.requestsFor(path).size(), 1u);

    // A move that keeps the tile in sight asks again at once.
    const kit::Point centre{map->bounds().width / 2, map->bounds().height / 2};
    // Still showing the failed tile, this move asks for it again at once and gets the second 503.
    map->setCenterCoordinate(map->coordinateForPoint({centre.x + 1, centre.y}));
    settleAsTheShellDoes();
    EXPECT_EQ(server.requestsFor(path).size(), 2u);

    // Without a move the back-off (doubled after the second failure) brings the next request.
    advance(MapTileSource::kFirstBackOff.count());
    settleAsTheShellDoes();
    // After the second failure the back-off is twice kFirstBackOff, so one step is not yet enough.
    EXPECT_EQ(server.requestsFor(path).size(), 2u);
    advance(MapTileSource::kFirstBackOff.count());
    settleAsTheShellDoes();
    EXPECT_EQ(server.requestsFor(path).size(), 3u);
    // The third request gets the blue tile, and it is drawn.
    EXPECT_TRUE(support::near(colourAtTheCentre(), kBlue));

    advance(10 * MapTileSource::kLongestBackOff.count());
    settleAsTheShellDoes();
    EXPECT_EQ(server.requestsFor(path).size(), 3u) << "a tile at hand is not asked again";
    // With the tile at hand no retry timer is left running.
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
}

TEST_F(MapViewTilesTest, AFailedTileThatCanNoLongerBeAskedForIsNotLookedAtAgain) {
    support::ScriptedReply unavailable = tileReply(kRed);
    unavailable.status = 503;
    server.reply(centreTilePath(), unavailable);
    settleAsTheShellDoes();
    // With no template the tile cannot be asked for, so its retry timer goes away instead of
    // firing.
    MapTileSource::shared().setUrlTemplate("");
    advance(2 * MapTileSource::kLongestBackOff.count());
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
    EXPECT_EQ(server.requestsFor(centreTilePath()).size(), 1u);
}

TEST_F(MapViewTilesTest, AnOfflinePackageInstalledWhileTheMapIsShownReachesIt) {
    // With no template the map can only get tiles from an offline package.
    MapTileSource::shared().setUrlTemplate("");
    EXPECT_FALSE(support::near(colourAtTheCentre(), kRed)) << "no tile yet";

    auto& service = platform::OfflineMapService::shared();
    service.setServerUrl(server.root() + "/maps/");
    // The package holds the centre tile under tiles/ with the same relative path the server uses.
    const std::string archive =
        support::ZipBuilder().file("tiles/" + centreTile().relativePath().string(), tileBytes(kRed)).bytes();
    server.reply("/maps/catalog.json",
                 support::ScriptedReply::json(R"({"version":"1","municipalities":[{"name":"上海市",)"
                                              R"("adcode":"310000","size":)" +
                                              std::to_string(archive.size()) + R"(,"url":"sh.zip"}]})"));
    support::ScriptedReply package;
    package.body = archive;
    package.contentType = "application/zip";
    server.reply("/maps/sh.zip", package);
    std::optional<bool> newer;
    // The catalog must be read first; it lists the municipality whose package is then downloaded.
    service.checkNewestData([&](bool answer) { newer = answer; });
    ASSERT_TRUE(waitUntil([&] { return newer.has_value(); }));
    ASSERT_EQ(service.municipalities().size(), 1u);
    bool finished = false;
    service.download(service.municipalities()[0],
                     [&](const platform::OfflineMapItemPtr&, int stage, const kit::HttpTransferProgress&) {
                         finished = finished || stage == 6;
                     });
    ASSERT_TRUE(waitUntil([&] { return finished; }));

    // Nothing is done to the map: the installed tile reaches it on the next settle.
    settleAsTheShellDoes();
    EXPECT_TRUE(support::near(colourAtTheCentre(), kRed));
}

TEST_F(MapViewTilesTest, AMapGivenNoPlaceAsksForNoTiles) {
    settleAsTheShellDoes();
    const std::size_t asked = server.requestCount();
    // This map is never given a centre coordinate.
    const auto placeless = std::make_shared<platform::MapView>(kit::Rect{0, 64, 320, 400});
    window->addSubview(placeless);
    placeless->setZoomLevel(15.2);
    // A zoom and a resize are not enough to start loading without a centre.
    placeless->setFrame({0, 0, 320, 568});
    settleAsTheShellDoes();
    // Waiting past the longest back-off shows no delayed request either.
    advance(2 * MapTileSource::kLongestBackOff.count());
    settleAsTheShellDoes();
    EXPECT_EQ(server.requestCount(), asked);
}

TEST_F(MapViewTilesTest, TheTilesOfAMapThatWentAreNotKept) {
    runPending();
    // Runs until at least one tile request is on the wire, so the map goes while tiles are in
    // flight.
    ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() > 0; }));
    map->removeFromSuperview();
    map.reset();
    settleAsTheShellDoes();
    // Replies that arrive after the map went are neither decoded nor kept in memory.
    EXPECT_EQ(MapTileSource::shared().memory().bytes(), 0u) << "no tile decoded or kept";
}

TEST_F(MapViewTilesTest, ATileThatKeepsFailingHoldsBackNoOther) {
    support::ScriptedReply unavailable = tileReply(kRed);
    unavailable.status = 503;
    const std::string stubborn = centreTilePath();
    // Enough failures that this tile fails through every request the test makes.
    for (int failure = 0; failure < 8; ++failure)
        server.reply(stubborn, unavailable);
    settleAsTheShellDoes();
    // Each nudge asks again for the failing tile in sight: four requests after these moves.
    for (int move = 0; move < 3; ++move)
        nudge();
    // Made larger around the same centre, the map shows new tiles, which fail twice.
    const auto tilesNow = [&] {
        // The tiles a map of this centre, zoom and size covers, by key.
        return platform::MapTileGrid(map->centerCoordinate(), map->zoomLevel(), map->bounds().size()).tiles();
    };
    const auto before = tilesNow();
    // The resize is a move as well: the stubborn tile is asked a fifth time.
    map->setFrame({0, 0, 1200, 1200});
    std::vector<std::string> newcomers;
    for (const auto& tile : tilesNow())
        if (std::find(before.begin(), before.end(), tile) == before.end()) {
            // Only tiles that were not in sight before the resize are scripted to fail twice.
            newcomers.push_back("/images/" + tile.relativePath().string());
            server.reply(newcomers.back(), unavailable);
            server.reply(newcomers.back(), unavailable);
        }
    ASSERT_FALSE(newcomers.empty());
    settleAsTheShellDoes();
    ASSERT_EQ(server.requestsFor(stubborn).size(), 5u) << "still in sight, its back-off is 80 s now";

    // Their back-offs of 5 s, then 10 s, run out long before the stubborn tile's 80 s.
    for (int step = 0; step < 3; ++step) {
        // Three kFirstBackOff steps cover a newcomer's first back-off of one step and its doubled
        // second of two.
        advance(MapTileSource::kFirstBackOff.count());
        settleAsTheShellDoes();
    }
    for (const auto& path : newcomers)
        EXPECT_EQ(server.requestsFor(path).size(), 3u) << path;
    // The stubborn tile's longer back-off has not run out, so it was not asked again.
    EXPECT_EQ(server.requestsFor(stubborn).size(), 5u);
}

} // namespace
