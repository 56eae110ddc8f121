/*
 * Checks three small views while a manual runtime controls the clock. The battery's fill is its
 * body's width less 4, times the level, capped at full, while the level itself keeps the value
 * given. The ring keeps any progress but shows a whole percentage within 0 to 100, with non-finite
 * values shown as 0%. The shared banner sits over the key window's top 20 points, and a new
 * message restarts its time on screen.
 */
#include "kit/Label.h"
#include "kit/Window.h"
#include "platform/BatteryView.h"
#include "platform/CircularProgressView.h"
#include "platform/StatusBarBanner.h"
#include "support/ManualRuntime.h"

#include <cmath>
#include <limits>

namespace {

using PlainPiecesTest = support::ManualRuntimeTest;

TEST_F(PlainPiecesTest, BatteryFillFollowsTheLevelWithinItsBody) {
    auto battery = std::make_shared<platform::BatteryView>(kit::Rect{272, 6, 38, 38});
    battery->setLevel(0.55, true);
    battery->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(battery->level(), 0.55);
    const auto& body = battery->subviews().at(0);
    const auto& fill = body->subviews().at(0);
    // For a body w points wide, a level of 0.55 gives a fill of (w - 4) × 0.55.
    EXPECT_NEAR(fill->frame().width, (body->frame().width - 4) * 0.55, 1e-9);
    battery->setLevel(1.2, true);
    battery->layoutIfNeeded();
    // A level of 1.2 gives a full fill, while describe() still shows 1.2.
    EXPECT_DOUBLE_EQ(fill->frame().width, body->frame().width - 4);
    EXPECT_NE(battery->describe().find("level 1.2"), std::string::npos);
}

TEST_F(PlainPiecesTest, RingKeepsItsProgressAndShowsAWholePercentage) {
    struct Case {
        double progress;
        const char* text;
    };
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // 0.999 shows 99% because the percentage is cut, not rounded; 1.5 shows 100% and -0.2 shows
    // 0%.
    const Case cases[] = {{0, "0%"},    {0.7, "70%"},         {0.999, "99%"},    {1.5, "100%"},
                          {-0.2, "0%"}, {std::nan(""), "0%"}, {kInfinity, "0%"}, {-kInfinity, "0%"}};
    platform::CircularProgressView ring({60, 90, 200, 200});
    for (const auto& c : cases) {
        ring.setProgress(c.progress);
        // NaN never compares equal, even to itself, so for it only the shown text is checked.
        if (!std::isnan(c.progress)) {
            EXPECT_EQ(ring.progress(), c.progress);
        }
        EXPECT_NE(ring.outline().find(std::string("\"") + c.text + "\""), std::string::npos) << c.progress;
    }
    ring.setShowsText(false);
    EXPECT_EQ(ring.outline().find("%"), std::string::npos);
}

TEST_F(PlainPiecesTest, BannerShowsOverTheStatusBarAndLeavesByItself) {
    auto window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    auto& banner = platform::StatusBarBanner::shared();
    banner.showSuccess("客服提醒：你好");
    EXPECT_EQ(banner.superview(), window.get());
    EXPECT_EQ(banner.frame(), (kit::Rect{0, 0, 320, 20}));
    EXPECT_NE(window->outline().find("\"客服提醒：你好\""), std::string::npos);
    advance(1.5);
    // The second message comes at 1.5 s. The banner still shows at 3.0 s and is gone by 3.5 s, so
    // its time counts from the latest message.
    banner.showSuccess("新的互动");
    advance(1.5);
    EXPECT_TRUE(banner.isShowing());
    EXPECT_EQ(banner.text(), "新的互动");
    advance(0.5);
    EXPECT_FALSE(banner.isShowing());
    EXPECT_EQ(banner.superview(), nullptr);
}

} // namespace
