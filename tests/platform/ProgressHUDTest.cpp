/*
 * Checks the progress HUD's life cycle: showing over a host view, fading out, showing again, and a
 * host that has gone away. The tests use a manual clock, so `advance` decides exactly when a
 * fade-out removes the HUD from its host.
 */
#include "platform/ProgressHUD.h"

#include "support/ManualRuntime.h"

namespace {

using platform::ProgressHUD;

class ProgressHUDTest : public support::ManualRuntimeTest {
protected:
    // A 504-point-high screen puts the box centre at (160, 252).
    kit::ViewPtr screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 504});
};

TEST_F(ProgressHUDTest, CoversItsViewWithTheTextUntilHidden) {
    auto hud = ProgressHUD::showIn(screen, "正在请求找手表...", true);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->superview(), screen.get());
    EXPECT_EQ(hud->frame(), screen->bounds());
    // The host's outline lists the HUD's text quoted, which shows that the label is in the view
    // tree.
    EXPECT_NE(screen->outline().find("\"正在请求找手表...\""), std::string::npos);
    // The box stands in the middle with the indicator above the text.
    EXPECT_DOUBLE_EQ(hud->boxRect().midX(), 160);
    EXPECT_DOUBLE_EQ(hud->boxRect().midY(), 252);
    EXPECT_LT(hud->indicatorRect().maxY(), hud->boxRect().maxY());
}

TEST_F(ProgressHUDTest, AnAnimatedHideFadesThenLeaves) {
    auto hud = ProgressHUD::showIn(screen, "定位中...", true);
    // An animated hide clears `isShowing` at once, but the HUD stays attached until the fade has
    // run.
    hud->hide(true);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hud->superview(), screen.get());
    advance(ProgressHUD::kFadeDuration.count());
    EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(ProgressHUDTest, AHiddenHUDShowsAgainOverTheSameView) {
    auto hud = ProgressHUD::showIn(screen, "正在向请求远程关机...", true);
    // A hide without animation detaches the HUD immediately.
    hud->hide(false);
    EXPECT_EQ(hud->superview(), nullptr);
    hud->setText("正在请求找手表...");
    hud->show(true);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->text(), "正在请求找手表...");
}

TEST_F(ProgressHUDTest, ShowingDuringTheFadeKeepsItUp) {
    auto hud = ProgressHUD::showIn(screen, "设置中...", true, ProgressHUD::Style::Ring);
    hud->hide(true);
    advance(0.1);
    // Showing again during the fade must cancel the pending removal, so the HUD stays attached at
    // full alpha and is not added a second time.
    hud->show(true);
    advance(1);
    EXPECT_TRUE(hud->isShowing());
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);
    EXPECT_EQ(screen->subviews().size(), 1u);
}

TEST_F(ProgressHUDTest, AHUDWhoseViewIsGoneShowsNowhere) {
    auto hud = ProgressHUD::showIn(screen, "删除中...", true);
    hud->hide(false);
    // After the host is released, `show` has nowhere to go, which shows that the HUD does not keep
    // its host alive.
    screen.reset();
    hud->show(true);
    EXPECT_FALSE(hud->isShowing());
}

} // namespace
