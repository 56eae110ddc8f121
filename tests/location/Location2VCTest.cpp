/*
 * Drives the location screen end to end against a scripted server and checks what the user sees.
 * Each test queues replies for the position action, opens the screen through the fixture's show,
 * and then steers time with advance, the reply gate or notifications. The gate holds replies so
 * that a waiting state, or a change of watch, can be observed before a reply lands. The tests then
 * read labels, the map's annotations and zoom, toasts and rendered pixels. Timing follows two
 * timers per wait: a waiting text at 3 s and a give-up at 60 s.
 */
#include "location/Location2VC.h"

#include "LocationScene.h"
#include "common/PushPayload.h"
#include "common/UINavigationBarCategory.h"
#include "kit/ActivityIndicator.h"
#include "kit/Button.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"
#include "location/CusAnnotationView.h"
#include "platform/BatteryView.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"
#include "platform/ProgressHUD.h"
#include "platform/ToastQueue.h"
#include "platform/ToastView.h"
#include "support/DrawnGlyphs.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

using support::ScriptedReply;

namespace {

// Action name used to script replies; the first test checks that the request path is this name
// under the "/vlo2/" prefix.
constexpr const char* kAction = "OrderAction_getBadyPosition.action";

// Builds a success envelope whose longitude is always 121.4737, so callers vary only the latitude,
// address and time. "dl" is sent as the string "55" and is expected as battery level 0.55;
// locationtype 1 gives the satellite wording.
std::string positionReply(double latitude, const std::string& address,
                          const std::string& time = "2026-12-12 10:00") {
    kit::Json obj{{"locationaddress", address}, {"createdatetime", time},  {"locationtype", 1},
                  {"gdlatitude", latitude},     {"gdlongitude", 121.4737}, {"dl", "55"}};
    return kit::Json{{"success", true}, {"obj", obj}}.dump();
}

class Location2VCTest : public support::LocationSceneTest {
protected:
    std::shared_ptr<Location2VC> open() { return show(std::make_shared<Location2VC>()); }

    // Posts under the push payload's notification name, nesting the given fields under "extras",
    // the key the screen reads them from.
    void deliverPush(kit::Json extras) {
        kit::Runtime::current().notificationCenter().post(PushPayload::kNotificationName,
                                                          {{"extras", std::move(extras)}});
    }

    // Returns "" when no toast is current, so an empty comparison means no toast.
    std::string toastText(Location2VC& screen) {
        auto toast = platform::ToastQueue::shared().current(*screen.view());
        return toast ? toast->message() : "";
    }

    // Polls through the fixture's waitUntil, so a reply that never comes fails the assertion
    // instead of hanging the test.
    bool waitForAddress(const Location2VC& screen, const std::string& address) {
        return waitUntil([&] { return screen.addressLabel()->text() == address; });
    }

    // Any annotation counts as a pin; the screen shows at most one per position.
    bool pinShown(const Location2VC& screen) { return !screen.map()->annotations().empty(); }
};

TEST_F(Location2VCTest, AsksForTheCurrentWatchAndShowsTheRepliedPosition) {
    server.reply(kAction, ScriptedReply::json(positionReply(31.2304, "上海市黄浦区人民大道200号")));
    // The reply waits at the gate until the waiting state has been seen, however fast it comes back.
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    // Holding must start before open, or a fast reply could land before the waiting checks below.
    gate.setHolding(true);
    auto screen = open();
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/vlo2/OrderAction_getBadyPosition.action");
    // The query must hold exactly these two keys; any extra parameter fails the map comparison.
    EXPECT_EQ(request.queryMap(),
              (std::map<std::string, std::string>{{"equipmentId", "W1"}, {"mobilenumber", "13800000000"}}));
    // These two checks only mean something while the gate still holds the reply.
    EXPECT_TRUE(screen->loading()->isAnimating());
    EXPECT_FALSE(screen->locateButton()->isUserInteractionEnabled());
    gate.setHolding(false);
    // Leaving hold mode first lets later replies pass without being held; deliverHeld then
    // releases the one already caught.
    gate.deliverHeld();

    ASSERT_TRUE(waitForAddress(*screen, "上海市黄浦区人民大道200号"));
    EXPECT_EQ(screen->detailAddressLabel()->text(), "定位时间:2026-12-12 10:00(采用卫星定位)");
    // The string "55" from "dl" is read as a percentage: 55 / 100 = 0.55.
    EXPECT_DOUBLE_EQ(screen->batteryView()->level(), 0.55);
    ASSERT_EQ(screen->map()->annotations().size(), 1u);
    EXPECT_EQ(screen->map()->annotations()[0]->coordinate(),
              (platform::LocationCoordinate{31.2304, 121.4737}));
    EXPECT_EQ(screen->map()->centerCoordinate(), (platform::LocationCoordinate{31.2304, 121.4737}));
    // A replied position keeps the map's zoom.
    EXPECT_EQ(screen->map()->zoomLevel(), platform::MapView::kDefaultZoomLevel);
    EXPECT_FALSE(screen->isWaiting());
    EXPECT_FALSE(screen->loading()->isAnimating());
    EXPECT_TRUE(screen->locateButton()->isUserInteractionEnabled());
    // The waiting text of that wait does not overwrite the address.
    advance(3);
    EXPECT_EQ(screen->addressLabel()->text(), "上海市黄浦区人民大道200号");

    const kit::ImagePtr image = snapshot();
    const kit::Rect pin = screen->map()->viewForAnnotation(*screen->map()->annotations()[0])->frame();
    const kit::Point pinInWindow = screen->map()->kit::View::convertPoint(pin.origin(), nullptr);
    const kit::Color ground = kit::Color::rgb(244, 241, 234);
    int groundPoints = 0;
    // Samples run along a slanted row 200 points below the 64-point bar, e.g. x 81 gives y 264 +
    // 81/7 ≈ 275.6; three of five must show ground colour, which leaves room for roads or labels
    // at the other two.
    for (double x : {3, 81, 119, 197, 233})
        groundPoints += support::near(support::colorAt(*image, {x, 64 + 200 + x / 7}), ground) ? 1 : 0;
    EXPECT_GE(groundPoints, 3);
    // More than 400 of the 1600 pixels in a 40 x 40 square at the pin's origin must differ from
    // the ground, so the pin is actually drawn there.
    EXPECT_GT(support::inkPixels(*image, {pinInWindow.x, pinInWindow.y, 40, 40}, ground), 400);
}

// An address wider than 200 points shows whole in the room up to the battery; the time line, wider than
// 200 points too, stays on one line.
TEST_F(Location2VCTest, TheAddressTakesTheRoomUpToTheBatteryAndTheTimeLineStaysOnOneLine) {
    // Long enough to exceed 200 points in the label's font, which is the width the test is about.
    const std::string address = "上海市黄浦区人民大道二百号人民广场";
    server.reply(kAction, ScriptedReply::json(positionReply(31.2304, address)));
    auto screen = open();
    ASSERT_TRUE(waitForAddress(*screen, address));
    kit::Label& label = *screen->addressLabel();
    const kit::Rect shown = label.convertRect(label.bounds(), nullptr);
    const kit::Rect battery = screen->batteryView()->convertRect(screen->batteryView()->bounds(), nullptr);
    // The measured width of the whole address must fit the shown width, so nothing is cut off.
    EXPECT_LE(kit::Runtime::current().textMeasurer().sizeOf(address, label.font()).width, shown.width);
    EXPECT_LE(shown.maxX(), battery.minX());
    kit::Label& timeLine = *screen->detailAddressLabel();
    // A second line would make the glyphs at least twice the point size tall; 1.5 times catches
    // that.
    EXPECT_LT(support::drawnGlyphs(timeLine).height, 1.5 * timeLine.font().pointSize());
}

// A time line wider than the panel loses the start of its label, never the time nor the way it was taken.
TEST_F(Location2VCTest, ATimeLineTooWideKeepsTheTimeAndTheWayWhole) {
    // Long enough that the whole time line is wider than its label, which the assertion below
    // confirms first.
    const std::string time = "2026-12-12 10:00:00 星期六 北京时间";
    server.reply(kAction, ScriptedReply::json(positionReply(31.2304, "人民广场", time)));
    auto screen = open();
    ASSERT_TRUE(waitForAddress(*screen, "人民广场"));
    kit::Label& timeLine = *screen->detailAddressLabel();
    ASSERT_GT(kit::Runtime::current().textMeasurer().sizeOf(timeLine.text(), timeLine.font()).width,
              timeLine.bounds().width);
    const std::string drawn = support::drawnText(timeLine);
    // The ellipsis must come right before the time, so only the label's leading part may be
    // dropped.
    const std::string kept = "…" + time + "(采用卫星定位)";
    ASSERT_GE(drawn.size(), kept.size());
    EXPECT_EQ(drawn.substr(drawn.size() - kept.size()), kept);
}

TEST_F(Location2VCTest, WaitsWithATextAfterThreeSecondsAndGivesUpAfterSixty) {
    server.reply(kAction, ScriptedReply::silence());
    auto screen = open();
    // Just short of the 3 s waiting timer, the address is still blank.
    advance(2.9);
    EXPECT_EQ(screen->addressLabel()->text(), "");
    advance(0.1);
    EXPECT_EQ(screen->addressLabel()->text(), "等待返回位置结果");
    // 3 + 56.9 = 59.9 s, just before the 60 s give-up.
    advance(56.9);
    EXPECT_TRUE(screen->isWaiting());
    advance(0.1);
    EXPECT_FALSE(screen->isWaiting());
    EXPECT_EQ(screen->addressLabel()->text(), "暂时无法获取手表位置信息");
    // Giving up both sets the unreachable text in the address label and posts a toast at the top
    // of the view.
    EXPECT_EQ(toastText(*screen), Location2VC::kUnreachableText);
    EXPECT_EQ(platform::ToastQueue::shared().current(*screen->view())->position(),
              platform::ToastPosition::Top);
    // The give-up leaves first-load mode, which changes how the next wait looks.
    EXPECT_FALSE(screen->isInit());
    EXPECT_TRUE(screen->locateButton()->isUserInteractionEnabled());
    EXPECT_FALSE(pinShown(*screen));

    // Out of first-load mode, a new wait shows the HUD instead.
    screen->locateButton()->tap();
    EXPECT_TRUE(screen->isWaiting());
    EXPECT_FALSE(screen->loading()->isAnimating());
    // The HUD is looked for as the view's last subview, so it must be added on top.
    auto hud = std::dynamic_pointer_cast<platform::ProgressHUD>(screen->view()->subviews().back());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->text(), "定位中...");
}

TEST_F(Location2VCTest, PushesShowTheCurrentWatchsPositionOrThatItCannotBeReached) {
    server.reply(kAction, ScriptedReply::silence());
    auto screen = open();

    // The first push names no watch; the second names the current one. Together they set the
    // baseline of one waiting toast.
    deliverPush({{"type", "00"}});
    deliverPush({{"type", "00"}, {"equipmentId", "W1"}});
    EXPECT_EQ(toastText(*screen), Location2VC::kUnreachableText);
    EXPECT_EQ(platform::ToastQueue::shared().waitingCount(*screen->view()), 1u);
    EXPECT_TRUE(screen->isWaiting());

    // Another watch's pushes are not this screen's.
    deliverPush({{"type", "00"}, {"equipmentId", "W2"}});
    // A W2 push must leave the waiting count unchanged.
    EXPECT_EQ(platform::ToastQueue::shared().waitingCount(*screen->view()), 1u);
    // A position push for another watch must not place a pin even though it has coordinates.
    deliverPush({{"type", "01"}, {"equipmentId", "W2"}, {"gdlatitude", 30}, {"gdlongitude", 120}});
    EXPECT_FALSE(pinShown(*screen));
    // Nor is a position without coordinates.
    deliverPush({{"type", "01"}, {"locationaddress", "无坐标"}});
    EXPECT_FALSE(pinShown(*screen));
    EXPECT_TRUE(screen->isWaiting());

    // Values come as strings here ("0", "31.24") and "dl" as a number, so the screen must accept
    // either form; locationtype "0" gives the network wording.
    deliverPush({{"type", "01"},
                 {"equipmentId", "W1"},
                 {"locationaddress", "外滩"},
                 {"createdatetime", "10:05"},
                 {"locationtype", "0"},
                 {"gdlatitude", "31.24"},
                 {"gdlongitude", "121.49"},
                 {"dl", 80}});
    EXPECT_EQ(screen->addressLabel()->text(), "外滩");
    EXPECT_EQ(screen->detailAddressLabel()->text(), "定位时间:10:05(采用网络定位)");
    // A pushed position sets zoom 15.2, while a replied one keeps the default.
    EXPECT_EQ(screen->map()->zoomLevel(), 15.2);
    EXPECT_FALSE(screen->isWaiting());
    // The late waiting text does not replace it.
    advance(3);
    EXPECT_EQ(screen->addressLabel()->text(), "外滩");
}

TEST_F(Location2VCTest, AWatchChangeClearsTheFormerWatchAndDropsItsLateReply) {
    server.reply(kAction, ScriptedReply::json(positionReply(31.2304, "小明的位置")));
    server.reply(kAction, ScriptedReply::json(positionReply(31.30, "小红的位置")));
    // The former watch's reply waits at the gate until the watch has changed.
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    // Holding lets the first watch's reply arrive only after the change of watch.
    gate.setHolding(true);
    auto screen = open();
    // Waiting until the reply is held ensures the request for the first watch was really sent.
    ASSERT_TRUE(waitUntil([&] { return gate.hasHeld(); }));

    // Storing the new watch alone does nothing; the refresh notification makes the screen clear
    // itself and ask again.
    storeCurrentWatch("W2", "小红");
    kit::Runtime::current().notificationCenter().post("refreshUIAndData");
    EXPECT_EQ(screen->addressLabel()->text(), "");
    // deliverOldest releases just the first watch's reply while hold mode stays on.
    ASSERT_TRUE(gate.deliverOldest());
    EXPECT_EQ(screen->addressLabel()->text(), "") << "the former watch's late reply was shown";
    EXPECT_FALSE(pinShown(*screen));
    gate.setHolding(false);
    ASSERT_TRUE(waitForAddress(*screen, "小红的位置"));
    // The second request must carry the new watch's id.
    EXPECT_EQ(server.requests().at(1).queryMap().at("equipmentId"), "W2");
    EXPECT_EQ(screen->map()->annotations()[0]->coordinate().latitude, 31.30);

    // The head image changed: the pin's view is made again at the same place.
    const auto before = screen->map()->viewForAnnotation(*screen->map()->annotations()[0]);
    // The rebuilt pin view must stay at the same coordinate and be a CusAnnotationView again.
    kit::Runtime::current().notificationCenter().post("refreshHeadImage");
    ASSERT_EQ(screen->map()->annotations().size(), 1u);
    EXPECT_EQ(screen->map()->annotations()[0]->coordinate().latitude, 31.30);
    EXPECT_TRUE(std::dynamic_pointer_cast<CusAnnotationView>(
        screen->map()->viewForAnnotation(*screen->map()->annotations()[0])));

    // Signing out clears the screen.
    kit::Runtime::current().notificationCenter().post("CancelService");
    EXPECT_FALSE(pinShown(*screen));
    EXPECT_EQ(screen->addressLabel()->text(), "");
}

// The tab lives on after a sign-out; signed in again, it asks at its next appearance as at its first.
TEST_F(Location2VCTest, AfterSigningInAgainTheNextAppearanceAsksForThePosition) {
    server.reply(kAction, ScriptedReply::json(positionReply(31.2304, "小明的位置")));
    auto screen = open();
    ASSERT_TRUE(waitForAddress(*screen, "小明的位置"));
    // An empty stored watch plus the sign-out notification leave nobody signed in.
    FuncPublic::SaveDefaultInfo(kit::Json(), StoreKey::kCurrentWatch);
    kit::Runtime::current().notificationCenter().post("CancelService");
    screen->viewWillAppear(false);
    // An appearance with nobody signed in must not send a request.
    EXPECT_EQ(server.requestCount(), 1u) << "nobody is signed in yet";

    server.reply(kAction, ScriptedReply::json(positionReply(31.30, "小红的位置")));
    storeCurrentWatch("W2", "小红");
    screen->viewWillAppear(false);
    ASSERT_TRUE(waitForAddress(*screen, "小红的位置"));
    // The first appearance after signing in again goes back to first-load mode, with the waiting
    // text and indicator.
    EXPECT_TRUE(screen->isInit()) << "the waiting text and indicator, as at the first";
    screen->viewWillAppear(false);
    // A further appearance sends no new request: the count stays at 2.
    EXPECT_EQ(server.requestCount(), 2u) << "only once";
}

TEST_F(Location2VCTest, AWatchChangeDuringAWaitStartsAFullWaitOfItsOwn) {
    server.reply(kAction, ScriptedReply::silence());
    auto screen = open();
    // Half-way through the first wait.
    advance(30);
    storeCurrentWatch("W2", "小红");
    kit::Runtime::current().notificationCenter().post("refreshUIAndData");
    // The former wait's timer would have ended this one at 60 s.
    advance(59.9);
    EXPECT_TRUE(screen->isWaiting());
    EXPECT_TRUE(screen->loading()->isAnimating());
    // The new wait gives up exactly 60 s after the change of watch.
    advance(0.1);
    EXPECT_FALSE(screen->isWaiting());
    EXPECT_EQ(screen->addressLabel()->text(), "暂时无法获取手表位置信息");
}

TEST_F(Location2VCTest, TheTitleOffersTheWatchChooserUnlessOneWatchIsBound) {
    server.reply(kAction, ScriptedReply::silence());
    // The title label is found by its tag on the navigation bar, not through the screen.
    auto title = [this] {
        return std::static_pointer_cast<kit::Label>(
                   nav->navigationBar()->viewWithTag(UINavigationBarCategory::kTitleTag))
            ->text();
    };
    auto screen = open();
    EXPECT_EQ(title(), "小明");
    // Both a count of "2" and no stored count at all show the chooser mark, so only a count of
    // exactly one hides it.
    for (const kit::Json& count : {kit::Json("2"), kit::Json(nullptr)}) {
        FuncPublic::SaveDefaultInfo(count, StoreKey::kWatchCount);
        screen->viewWillAppear(false);
        EXPECT_EQ(title(), "小明▼") << count.dump();
    }
}

TEST_F(Location2VCTest, WithoutACurrentWatchNothingIsAsked) {
    // A null current watch must stop the screen before any request is made.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
    auto screen = open();
    runPending();
    EXPECT_FALSE(screen->isWaiting());
    // 61 s is past both the 3 s and 60 s timers, so no timer may lead to a request or a toast.
    advance(61);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(toastText(*screen), "");
}

} // namespace
