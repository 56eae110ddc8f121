/*
 * Drives the screen-level helpers of FuncPublic through a navigation scene whose clock only moves
 * when a test calls advance, so animations and delayed work finish at known moments. Each test
 * builds views or screens, calls one helper, and checks the resulting view tree, frames, pixels,
 * paths or scheduled notification. The scene fixture supplies show, screen, names, nav, window,
 * runtime and home. Tests that read the navigation stack or the window must call show first.
 */
#include "common/AppSettings.h"
#include "common/FuncPublic.h"
#include "kit/Application.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/Window.h"
#include "platform/LocalNotificationScheduler.h"
#include "support/NavigationScene.h"

#include <gtest/gtest.h>

namespace {

using FuncPublicScreenTest = support::NavigationSceneTest;

TEST_F(FuncPublicScreenTest, PopAnimationGoesBackSeveralLevelsOnlyWhenTheStackIsThatDeep) {
    // With four screens on the stack, a pop of 4 levels and a pop of 0 levels both leave the stack
    // as it is. A pop of 2 levels from D lands on B.
    show({"A", "B", "C", "D"});
    FuncPublic::PopAnimation(*screen("D"), 4);
    FuncPublic::PopAnimation(*screen("D"), 0);
    EXPECT_EQ(names(nav->viewControllers()), (std::vector<std::string>{"A", "B", "C", "D"}));

    FuncPublic::PopAnimation(*screen("D"), 2);
    // The pop is animated, so the stack is only read after the scene clock has moved past the
    // animation.
    advance(1);
    EXPECT_EQ(names(nav->viewControllers()), (std::vector<std::string>{"A", "B"}));
    FuncPublic::PopAnimation(*screen("B"), 1);
    advance(1);
    EXPECT_EQ(names(nav->viewControllers()), std::vector<std::string>{"A"});
}

TEST_F(FuncPublicScreenTest, SwipeGoesRightForDirectionZeroAndLeftOtherwise) {
    auto view = std::make_shared<kit::View>();
    std::vector<int> fired;
    // Recognizers are appended in call order, so index 0 belongs to direction 0 and index 1 to
    // direction 1.
    FuncPublic::UISwipeGestrue_Direction(*view, 0, [&](kit::GestureRecognizer&) { fired.push_back(0); });
    FuncPublic::UISwipeGestrue_Direction(*view, 1, [&](kit::GestureRecognizer&) { fired.push_back(1); });
    ASSERT_EQ(view->gestureRecognizers().size(), 2u);
    auto right = std::dynamic_pointer_cast<kit::SwipeGestureRecognizer>(view->gestureRecognizers()[0]);
    auto left = std::dynamic_pointer_cast<kit::SwipeGestureRecognizer>(view->gestureRecognizers()[1]);
    ASSERT_TRUE(right && left);
    // A swipe against a recognizer's direction must not fire its action. Only the two matching
    // swipes add 0 and then 1.
    right->swipe(kit::SwipeDirection::Left);
    EXPECT_TRUE(fired.empty());
    right->swipe(kit::SwipeDirection::Right);
    left->swipe(kit::SwipeDirection::Left);
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
}

TEST_F(FuncPublicScreenTest, AllokMovesSubviewsDownOnlyFromSystemSeven) {
    auto screenA = screen("A");
    auto child = std::make_shared<kit::View>(kit::Rect{0, 10, 50, 50});
    screenA->view()->addSubview(child);
    // The system version is read at call time, so switching it between the two calls changes the
    // outcome: 6.1 leaves y at 10, and 7.0 adds 20 to give 30.
    kit::Application::shared().setSystemVersion("6.1");
    FuncPublic::allok(*screenA);
    EXPECT_EQ(child->frame().y, 10);
    kit::Application::shared().setSystemVersion("7.0");
    FuncPublic::allok(*screenA);
    EXPECT_EQ(child->frame().y, 30);
}

TEST_F(FuncPublicScreenTest, ViewsToTheFrontToTheWindowAndAlong) {
    auto parent = std::make_shared<kit::View>();
    auto first = std::make_shared<kit::View>();
    auto second = std::make_shared<kit::View>();
    first->setTag(3);
    second->setTag(3);
    parent->addSubview(first);
    parent->addSubview(second);
    parent->addSubview(std::make_shared<kit::View>());
    // Two subviews share tag 3, and the first one found is moved to the end of subviews, which is
    // the front. An unknown tag such as 99 changes nothing.
    FuncPublic::MoveUIToTop(*parent, 3);
    EXPECT_EQ(parent->subviews().back(), first) << "the first with the tag";
    FuncPublic::MoveUIToTop(*parent, 99);
    EXPECT_EQ(parent->subviews().back(), first);

    show({"A"});
    auto banner = std::make_shared<kit::View>();
    // Relies on the window shown by show above; the banner becomes a direct child of that window.
    FuncPublic::ViewAddToWindows(banner);
    EXPECT_EQ(banner->superview(), window.get());

    std::vector<std::string> stopped;
    // The final frame is applied at once. The stop callback with the animation id only arrives
    // after the 0.5 second duration: not at 0.4, but by 0.6.
    FuncPublic::Translation(*banner, {0, 100, 320, 40}, 0.5, "aa",
                            [&](const std::string& animationId) { stopped.push_back(animationId); });
    EXPECT_EQ(banner->frame(), (kit::Rect{0, 100, 320, 40}));
    advance(0.4);
    EXPECT_TRUE(stopped.empty());
    advance(0.2);
    EXPECT_EQ(stopped, std::vector<std::string>{"aa"});
}

TEST_F(FuncPublicScreenTest, ExpectedLableFitsOneSideToTheText) {
    // The fixed-width measurer makes text sizes predictable: at size 10, the four characters of
    // abcd measure 40 wide.
    runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
    kit::Label label({5, 5, 100, 100}, "abcd");
    // Mode 1 fits the width to the text and keeps the origin and height, giving 40 by 100 inside
    // the 300 by 300 limit.
    FuncPublic::ExpectedLable(label, "Arial", 10, {300, 300}, 1);
    EXPECT_EQ(label.font(), kit::Font::named("Arial", 10));
    EXPECT_EQ(label.frame(), (kit::Rect{5, 5, 40, 100}));
    // Mode 2 fits the height instead, wrapping at the limit's width of 20, and leaves the earlier
    // width of 40 in place.
    FuncPublic::ExpectedLable(label, "Arial", 10, {20, 300}, 2);
    EXPECT_EQ(label.frame(), (kit::Rect{5, 5, 40, 20})) << "two lines of 10 within a width of 20";
}

TEST_F(FuncPublicScreenTest, ScaledImageKeepsItsProportionsCentred) {
    const auto image = kit::Image::filled(kit::Color::black(), {40, 20});
    // A 40 by 20 image scaled into 20 by 20 keeps its 2:1 ratio as 20 by 10, centred vertically.
    // Rows 5 to 15 hold the picture, and the bands above and below stay transparent.
    const auto scaled = FuncPublic::scaleToSize(image, {20, 20});
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->size(), (kit::Size{20, 20}));
    EXPECT_EQ(scaled->pixelAt(10, 2).alpha, 0) << "above the image is empty";
    EXPECT_EQ(scaled->pixelAt(10, 10), kit::Color::black());
    // A null image, or a target with a zero dimension, gives null instead of an image.
    EXPECT_EQ(FuncPublic::scaleToSize(nullptr, {20, 20}), nullptr);
    EXPECT_EQ(FuncPublic::scaleToSize(image, {0, 20}), nullptr);
}

TEST_F(FuncPublicScreenTest, AddressesAndPaths) {
    AppSettings settings;
    settings.apiBaseUrl = "http://127.0.0.1:8080/vlo2/";
    // The helper reads its base address from the installed AppSettings, so the settings must be
    // installed before the call.
    runtime.install(std::make_shared<AppSettings>(settings));
    EXPECT_EQ(FuncPublic::GetNewPhotoUrl("upload/head/1.jpg"),
              "http://127.0.0.1:8080/vlo2/upload/head/1.jpg");
    EXPECT_EQ(FuncPublic::GetNewPhotoUrl(""), "") << "no path, no picture: not the base address";

    // The second argument picks the root folder: 2 is the caches folder under home, 1 the
    // documents folder, and 0 the bundled resources folder.
    EXPECT_EQ(FuncPublic::getFilePath("a.png", 2), home.path() / "Library/Caches/a.png");
    EXPECT_EQ(FuncPublic::getFilePath("savedImage.png", 1), home.path() / "Documents/savedImage.png");
    EXPECT_EQ(FuncPublic::getFilePath("faces.plist", 0), kit::Image::resourcesFolder() / "faces.plist");
}

TEST_F(FuncPublicScreenTest, LocalNotificationIsScheduledWithTheFixedValues) {
    const auto at = runtime.clock().now() + std::chrono::hours(1);
    // Only the text, the flag and the date are passed in. The action title, time zone and repeat
    // interval checked below are fixed by the helper.
    FuncPublic::InstanceLocalNotification("推送", false, at);
    const auto& scheduled = platform::LocalNotificationScheduler::shared().scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].fireDate, at);
    EXPECT_EQ(scheduled[0].alertBody, "推送");
    EXPECT_EQ(scheduled[0].alertAction, "OK");
    EXPECT_FALSE(scheduled[0].hasAction);
    EXPECT_TRUE(scheduled[0].inDefaultTimeZone);
    EXPECT_EQ(scheduled[0].repeatInterval, 2);
}

} // namespace
