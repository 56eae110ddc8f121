/*
 * Checks the single-position map screen. The handed-over info must hold a usable latitude and
 * longitude before the screen looks up an address, drops a pin and shows the address bar. Tiles
 * are read and decoded off the loop, so the fixture waits until the shared tile source has no work
 * left before each check. It can also write a package of tiles into the temporary home, so drawing
 * from disk is tested pixel by pixel. A last test covers the waiting panels of the locating
 * screens.
 */
#include "location/ShowPosiVC.h"

#include "LocationScene.h"
#include "kit/Label.h"
#include "kit/SwipeGestureRecognizer.h"
#include "location/GPSLocVC.h"
#include "location/LocationVC.h"
#include "platform/Gazetteer.h"
#include "platform/MapProjection.h"
#include "platform/MapTileSource.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"
#include "support/PixelProbe.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const platform::LocationCoordinate kPlace{22.5431, 114.0579};

class ShowPosiVCTest : public support::LocationSceneTest {
protected:
    std::shared_ptr<ShowPosiVC> open(const kit::Json& info) {
        auto screen = std::make_shared<ShowPosiVC>();
        // The info reaches the screen under the "info" key of its hand-over before it is shown.
        screen->setHandOver({{"info", info}});
        show(screen);
        // The map's tiles are read and decoded off the loop.
        EXPECT_TRUE(loop().runUntil([] { return platform::MapTileSource::shared().workingCount() == 0; },
                                    std::chrono::seconds(10)));
        window->layoutIfNeeded();
        return screen;
    }

    static std::vector<std::string> labels(const kit::View& view) {
        std::vector<std::string> texts;
        for (const auto& subview : view.subviews())
            if (const auto* label = dynamic_cast<const kit::Label*>(subview.get()))
                texts.push_back(label->text());
        return texts;
    }

    // Tiles of one colour (or damaged bytes) around the place at zoom 15, as an installed package.
    void installTiles(const std::string& bytes) {
        // At zoom 15, the world point divided by the 256-point tile size gives the column and row
        // of the tile holding the place. A 5 by 5 block of files is written around it, so the map
        // has tiles on every side of the pin.
        const kit::Point world = platform::MapProjection::worldPoint(kPlace, 15);
        const int column = static_cast<int>(world.x / 256);
        const int row = static_cast<int>(world.y / 256);
        for (int x = column - 2; x <= column + 2; ++x)
            for (int y = row - 2; y <= row + 2; ++y) {
                const auto folder =
                    home.path() / "Library/appdata/offlinemap/440300/tiles/15" / std::to_string(x);
                fs::create_directories(folder);
                std::ofstream(folder / (std::to_string(y) + ".png"), std::ios::binary) << bytes;
            }
    }

    static std::string redTile() {
        const auto png = kit::Image::filled(kit::Color::rgb(200, 0, 0), {256, 256})->encodePng();
        return std::string(png.begin(), png.end());
    }

    // A point of the map away from the pin, in the window.
    static constexpr kit::Point kMapCorner{20, 64 + 20};
    const kit::Json info{
        {"latitude", "22.5431"}, {"longitude", 114.0579}, {"createdatetime", "2026-12-12 08:30"}};
};

TEST_F(ShowPosiVCTest, LooksUpTheAddressAndShowsThePinAndTheBar) {
    platform::Gazetteer::shared().add(kPlace, "深圳市福田区深南大道");
    const auto screen = open(info);

    const kit::Rect screenBounds = kit::Application::shared().mainScreenBounds();
    ASSERT_TRUE(screen->map());
    EXPECT_EQ(screen->map()->frame(), (kit::Rect{0, 0, screenBounds.width, screenBounds.height - 114}));
    // The map opens a little past zoom 15, centred on the place, with the looked-up address as the
    // pin's title.
    EXPECT_DOUBLE_EQ(screen->map()->zoomLevel(), 15.2);
    ASSERT_EQ(screen->map()->annotations().size(), 1u);
    EXPECT_EQ(screen->map()->annotations()[0]->title(), "深圳市福田区深南大道");
    EXPECT_EQ(screen->map()->centerCoordinate(), kPlace);
    ASSERT_TRUE(screen->addressBar());
    // The map ends 114 points above the bottom and the bar starts right there, holding the address
    // and the time line.
    EXPECT_EQ(screen->addressBar()->frame().y, screenBounds.height - 114);
    EXPECT_EQ(labels(*screen->addressBar()),
              (std::vector<std::string>{"深圳市福田区深南大道", "定位时间:2026-12-12 08:30"}));
}

TEST_F(ShowPosiVCTest, WithoutAUsablePlaceAsksNothingAndShowsNoPin) {
    platform::Gazetteer::shared().add(kPlace, "深圳市");
    for (const kit::Json& bad :
         {kit::Json{{"latitude", "22.5431"}}, kit::Json{{"latitude", "22.5abc"}, {"longitude", "114"}},
          kit::Json{{"latitude", 95}, {"longitude", 114}}, kit::Json("text")}) {
        SCOPED_TRACE(bad.dump());
        const auto screen = open(bad);
        EXPECT_TRUE(screen->map()->annotations().empty());
        EXPECT_FALSE(screen->addressBar());
        // Each screen is popped and pending work is run, so the next case starts from the root.
        nav->popViewController(false);
        runPending();
    }
}

TEST_F(ShowPosiVCTest, ASwipeToTheRightGoesBack) {
    const auto screen = open(info);
    for (const auto& recognizer : screen->view()->gestureRecognizers())
        if (auto swipe = std::dynamic_pointer_cast<kit::SwipeGestureRecognizer>(recognizer))
            swipe->swipe(kit::SwipeDirection::Right);
    advance(1);
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(ShowPosiVCTest, DrawsTheTilesOfInstalledPackagesUnderThePin) {
    platform::Gazetteer::shared().add(kPlace, "深圳市");
    installTiles(redTile());
    open(info);
    EXPECT_TRUE(support::near(support::colorAt(*snapshot(), kMapCorner), kit::Color::rgb(200, 0, 0)));
}

TEST_F(ShowPosiVCTest, ADamagedTileLeavesTheGround) {
    installTiles("\x89PNG\r\n\x1a\n broken");
    open(info);
    // A damaged file draws nothing, so the map's plain ground colour shows at the corner.
    EXPECT_TRUE(support::near(support::colorAt(*snapshot(), kMapCorner), kit::Color::rgb(244, 241, 234)));
}

TEST(WaitingPanelTest, BuildsTheWhitePanelWithItsStatusWhenTheViewLoads) {
    support::TemporaryHome home;
    kit::Runtime runtime({home.path(), true});
    LocationVC locating;
    GPSLocVC starting;
    EXPECT_EQ(locating.view()->frame().size(), (kit::Size{160, 160}));
    EXPECT_EQ(locating.state()->text(), "正在定位中...");
    EXPECT_EQ(starting.state()->text(), "正在启动GPS开关系统...");
    locating.state()->setText("x");
    // LabelChange puts the status text back.
    locating.LabelChange();
    EXPECT_EQ(locating.state()->text(), "正在定位中...");
    // Running InitAnimation again replaces the panel instead of adding a second one.
    locating.InitAnimation();
    EXPECT_EQ(locating.view()->subviews().size(), 1u) << "the former panel is dropped";
}

} // namespace
