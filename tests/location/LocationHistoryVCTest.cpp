/*
 * Checks the history screen, which asks the server for one day's track and draws it as pins joined
 * by a single polyline. Tests queue replies for the screen's action, open it, wait until the pin
 * count is reached, then tap pins, pick days on the calendar and press the zoom buttons. The reply
 * gate holds one day's reply so that a late reply can be shown to be dropped once another day is
 * picked. Rendered snapshots confirm that callouts draw fully and that the calendar covers the
 * zoom buttons. A fixed time zone keeps the expected "today" aligned with the screen's.
 */
#include "location/LocationHistoryVC.h"

#include "LocationScene.h"
#include "common/DateFormatter.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/TouchEvent.h"
#include "location/CustomAnnotationView.h"
#include "location/CustomCalloutView.h"
#include "platform/MapPolyline.h"
#include "platform/MapProjection.h"
#include "platform/MapView.h"
#include "platform/NoticeView.h"
#include "platform/PointAnnotation.h"
#include "support/PixelProbe.h"
#include "support/ScopedTimeZone.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>
#include <set>

using support::ScriptedReply;

namespace {

// The third point sends its coordinates as strings and has no locationtype, so parsing must cope
// with both; only the first two subtitles are checked.
const char* kThreePoints = R"([
    {"latitude":31.2304,"longitude":121.4737,"locationaddress":"人民广场","createdatetime":"08:00","locationtype":1},
    {"latitude":31.2350,"longitude":121.4800,"locationaddress":"南京东路","createdatetime":"09:00","locationtype":0},
    {"latitude":"31.2400","longitude":"121.4900","locationaddress":"外滩","createdatetime":"10:00"}])";

class LocationHistoryVCTest : public support::LocationSceneTest {
protected:
    std::shared_ptr<LocationHistoryVC> open() { return show(std::make_shared<LocationHistoryVC>()); }

    // Works for zero too: waiting for 0 pins confirms a cleared map.
    bool waitForPins(const LocationHistoryVC& screen, std::size_t count) {
        return waitUntil([&] { return screen.map()->annotations().size() == count; });
    }

    // The notice is found by tag on the screen's root view; a missing notice gives a null pointer.
    std::shared_ptr<platform::NoticeView> notice(LocationHistoryVC& screen) {
        return std::dynamic_pointer_cast<platform::NoticeView>(screen.view()->viewWithTag(80001));
    }

    // A finger's tap at a point of the window.
    void tap(kit::Point at) {
        // The tap goes through the window's hit testing, so whatever lies on top receives it;
        // runPending lets the resulting actions run.
        support::WindowFinger(*window).tap(at);
        runPending();
    }

    // Fixes the zone, so the expected date below and the screen's date come from the same clock in
    // the same zone.
    support::ScopedTimeZone zone{"Asia/Shanghai"};
};

TEST_F(LocationHistoryVCTest, AsksForTodayAndDrawsThePinsJoinedByOneLine) {
    server.reply(LocationHistoryVC::kAction, ScriptedReply::json(kThreePoints));
    auto screen = open();
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.action, "OrderAction_getHistoryTrack.action");
    const auto form = request.form();
    EXPECT_EQ(form.find("equipmentId")->second, "W1");
    // The date is formatted from the loop's clock as year-month-day, the same format the screen
    // must send.
    EXPECT_EQ(form.find("datetime")->second, DateFormatter("yyyy-MM-dd").format(loop().now()));

    ASSERT_TRUE(waitForPins(*screen, 3));
    const auto& map = *screen->map();
    EXPECT_EQ(map.centerCoordinate(), (platform::LocationCoordinate{31.2304, 121.4737}));
    ASSERT_EQ(map.overlays().size(), 1u);
    // One overlay joining all three points, not one line per pair.
    EXPECT_EQ(map.overlays()[0]->describe(), "polyline 3 points");
    EXPECT_EQ(map.annotations()[1]->title(), "南京东路");
    // The subtitle is the time, three spaces, then the way: 0 gives network and 1 gives satellite.
    EXPECT_EQ(map.annotations()[1]->subtitle(), "09:00   (采用网络定位)");
    EXPECT_EQ(map.annotations()[0]->subtitle(), "08:00   (采用卫星定位)");

    // A tapped pin shows its callout, on top of the pin.
    auto pin = std::dynamic_pointer_cast<CustomAnnotationView>(map.viewForAnnotation(*map.annotations()[1]));
    ASSERT_TRUE(pin);
    screen->map()->tapAnnotationView(*pin);
    ASSERT_TRUE(pin->calloutView());
    EXPECT_EQ(pin->calloutView()->superview(), pin.get());
    // A bottom edge at 0 in pin coordinates means the callout ends at the pin's top edge.
    EXPECT_EQ(pin->calloutView()->frame().maxY(), 0);
    auto labels = pin->calloutView()->subviews();
    EXPECT_EQ(std::static_pointer_cast<kit::Label>(labels[0])->text(), "南京东路");
    EXPECT_EQ(std::static_pointer_cast<kit::Label>(labels[1])->text(), "09:00   (采用网络定位)");

    const kit::ImagePtr image = snapshot();
    // The bubble's grey over its black shadow.
    const kit::Point callout = pin->calloutView()->kit::View::convertPoint({20, 20}, nullptr);
    // The bubble's grey must stay within 0.05 of 61, 61, 61, so a missing or transparent bubble
    // shows a different colour.
    EXPECT_TRUE(support::near(support::colorAt(*image, callout), kit::Color::rgb(61, 61, 61), 0.05))
        << kit::describe(support::colorAt(*image, callout));

    // Another pin: the callout moves to it.
    screen->map()->tapAnnotationView(*map.viewForAnnotation(*map.annotations()[2]));
    // Selecting another pin removes the first pin's callout from its superview.
    EXPECT_EQ(pin->calloutView()->superview(), nullptr);
}

TEST_F(LocationHistoryVCTest, APickedDayIsAskedForAndAnEarlierDaysLateReplyIsDropped) {
    server.reply(LocationHistoryVC::kAction, ScriptedReply::json(kThreePoints));
    server.reply(
        LocationHistoryVC::kAction,
        ScriptedReply::json(
            R"([{"latitude":30.0,"longitude":120.0,"locationaddress":"杭州","createdatetime":"12:00","locationtype":1}])"));
    // Today's reply waits at the gate until another day has been picked.
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    // Today's reply is held so that it can be released after a different day has been picked.
    gate.setHolding(true);
    auto screen = open();
    ASSERT_TRUE(waitUntil([&] { return gate.hasHeld(); }));

    kit::Control dummy;
    // The dummy control only satisfies the action's signature.
    screen->pressChoosen(dummy);
    EXPECT_EQ(screen->calendar()->alpha(), 1);
    screen->calendar()->selectDay(3);
    // Picking a day fades the calendar to alpha 0.
    EXPECT_EQ(screen->calendar()->alpha(), 0);
    const std::string picked = screen->chosenDay();
    EXPECT_TRUE(picked.ends_with("-03")) << picked;
    // Picking the day sends a second request, for that day.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.lastRequest().form().find("datetime")->second, picked);
    auto title = std::dynamic_pointer_cast<kit::Button>(
        nav->navigationBar()->viewWithTag(UINavigationBarCategory::kTitleButtonTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->title(), picked);

    // Releasing today's late reply must leave the map empty, because the screen now belongs to the
    // picked day.
    ASSERT_TRUE(gate.deliverOldest());
    EXPECT_TRUE(screen->map()->annotations().empty()) << "today's late reply was drawn for another day";
    // Ending hold mode lets the picked day's reply through.
    gate.setHolding(false);
    ASSERT_TRUE(waitForPins(*screen, 1));
    EXPECT_EQ(screen->map()->annotations()[0]->title(), "杭州");
}

TEST_F(LocationHistoryVCTest, AnEmptyDayClearsTheMapAndAViewOfItsPinsServesTheNextDay) {
    server.reply(LocationHistoryVC::kAction, ScriptedReply::json(kThreePoints));
    server.reply(LocationHistoryVC::kAction, ScriptedReply::json("[]"));
    server.reply(LocationHistoryVC::kAction, ScriptedReply::json(R"([{"latitude":30.0,"longitude":120.0,
        "locationaddress":"杭州","createdatetime":"12:00","locationtype":1}])"));
    auto screen = open();
    ASSERT_TRUE(waitForPins(*screen, 3));
    // Every pin has shown its callout once.
    std::set<platform::MapAnnotationView*> formerViews;
    for (const auto& annotation : screen->map()->annotations()) {
        auto view = screen->map()->viewForAnnotation(*annotation);
        screen->map()->tapAnnotationView(*view);
        formerViews.insert(view.get());
    }

    // The second queued reply is "[]", so this day has no points.
    screen->calendar()->selectDay(1);
    ASSERT_TRUE(waitForPins(*screen, 0));
    // An empty day also removes the polyline and shows the notice.
    EXPECT_TRUE(screen->map()->overlays().empty());
    ASSERT_TRUE(notice(*screen));

    screen->calendar()->selectDay(2);
    ASSERT_TRUE(waitForPins(*screen, 1));
    auto pin = std::dynamic_pointer_cast<CustomAnnotationView>(
        screen->map()->viewForAnnotation(*screen->map()->annotations()[0]));
    // The next day's pin reuses one of the earlier views, so its callout must show the new texts,
    // not a stale one.
    EXPECT_TRUE(formerViews.contains(pin.get()));
    screen->map()->tapAnnotationView(*pin);
    const auto& labels = pin->calloutView()->subviews();
    EXPECT_EQ(std::static_pointer_cast<kit::Label>(labels[0])->text(), "杭州");
    EXPECT_EQ(std::static_pointer_cast<kit::Label>(labels[1])->text(), "12:00   (采用卫星定位)");
}

TEST_F(LocationHistoryVCTest, TheCalendarLiesOverTheZoomButtonsWhileItShows) {
    server.reply(LocationHistoryVC::kAction, ScriptedReply::json(kThreePoints));
    auto screen = open();
    ASSERT_TRUE(waitForPins(*screen, 3));
    auto title = nav->navigationBar()->viewWithTag(UINavigationBarCategory::kTitleButtonTag);
    ASSERT_TRUE(title);
    // The zoom-in button's frame in the screen's view, converted to window coordinates.
    const kit::Rect zoomIn = screen->view()->convertRect({260, 220, 41, 50}, nullptr);
    const kit::Point onZoomIn{zoomIn.midX(), zoomIn.midY()};

    // Tapping the title button opens the calendar.
    tap(title->convertPoint({title->bounds().width / 2, title->bounds().height / 2}, nullptr));
    ASSERT_EQ(screen->calendar()->alpha(), 1);
    // Nothing of the zoom buttons shows through the calendar: it looks the same without them.
    const kit::ImagePtr withButtons = snapshot();
    std::vector<kit::ViewPtr> buttons;
    // Zoom buttons are the buttons standing at x 260; exactly two are expected.
    for (const auto& view : screen->view()->subviews())
        if (std::dynamic_pointer_cast<kit::Button>(view) && view->frame().x == 260)
            buttons.push_back(view);
    ASSERT_EQ(buttons.size(), 2u);
    for (const auto& button : buttons)
        button->setHidden(true);
    const kit::ImagePtr withoutButtons = snapshot();
    for (const auto& button : buttons)
        button->setHidden(false);
    // Where the buttons and the calendar meet (the zoom-out button may reach below a short month).
    const kit::Rect calendar = screen->calendar()->convertRect(screen->calendar()->bounds(), nullptr);
    // Only the band down to 50 points below zoom-in is compared (the zoom-out button), cut at the
    // calendar's bottom.
    const double bottom = std::min(zoomIn.maxY() + 50, calendar.maxY());
    ASSERT_GT(bottom, zoomIn.maxY());
    int differing = 0;
    for (double y = zoomIn.minY(); y < bottom; y += 1)
        for (double x = zoomIn.minX(); x < zoomIn.maxX(); x += 1)
            differing += !support::near(support::colorAt(*withButtons, {x, y}),
                                        support::colorAt(*withoutButtons, {x, y}), 0.01);
    // Any pixel that changes by more than 0.01 when the buttons are hidden means they show
    // through.
    EXPECT_EQ(differing, 0);
    tap(onZoomIn);
    // The tap must land on the calendar, leaving the zoom at its start level.
    EXPECT_NEAR(screen->zoomLevel(), LocationHistoryVC::kStartZoomLevel, 1e-9)
        << "the finger met the calendar";

    // Faded out, the calendar neither shows nor takes the finger.
    screen->calendar()->selectDay(1);
    EXPECT_EQ(screen->calendar()->alpha(), 0);
    tap(onZoomIn);
    // Once the calendar is hidden, the same tap reaches zoom-in and raises the level by 1.
    EXPECT_NEAR(screen->zoomLevel(), LocationHistoryVC::kStartZoomLevel + 1, 1e-9);
}

TEST_F(LocationHistoryVCTest, APinsCalloutIsShownWholeNearTheEdgeAndNearTheZoomButtons) {
    struct Case {
        const char* where;
        kit::Point fromTheFirst;
    };
    // The first point centres the map (320 x 504 under the bar); the zoom buttons stand at x 260-301,
    // y 220-320.
    const Case cases[] = {{"near the left edge", {-150, 0}}, {"below the zoom buttons", {0, 100}}};
    for (const auto& [where, fromTheFirst] : cases) {
        SCOPED_TRACE(where);
        const platform::LocationCoordinate first{31.2304, 121.4737};
        // The offsets are applied in projected world points at the start zoom, so they come out as
        // the same offsets in screen points from the centred first pin.
        const kit::Point world =
            platform::MapProjection::worldPoint(first, LocationHistoryVC::kStartZoomLevel);
        const platform::LocationCoordinate second = platform::MapProjection::coordinate(
            {world.x + fromTheFirst.x, world.y + fromTheFirst.y}, LocationHistoryVC::kStartZoomLevel);
        const auto point = [](const platform::LocationCoordinate& at, const char* address) {
            return kit::Json{{"latitude", at.latitude},
                             {"longitude", at.longitude},
                             {"locationaddress", address},
                             {"createdatetime", "08:00"},
                             {"locationtype", 1}};
        };
        server.reply(
            LocationHistoryVC::kAction,
            ScriptedReply::json(kit::Json::array({point(first, "人民广场"),
                                                  point(second, "上海市黄浦区西藏中路一个很长的地址")})
                                    .dump()));
        auto screen = open();
        ASSERT_TRUE(waitForPins(*screen, 2));
        auto& map = *screen->map();
        map.layoutIfNeeded();
        auto pin =
            std::dynamic_pointer_cast<CustomAnnotationView>(map.viewForAnnotation(*map.annotations()[1]));
        ASSERT_TRUE(pin);

        // The pin is tapped through the window, so hit testing is part of the check.
        tap(pin->convertPoint({pin->bounds().width / 2, pin->bounds().height / 2}, nullptr));
        ASSERT_TRUE(pin->isSelected());
        const kit::Rect callout = pin->calloutView()->convertRect(pin->calloutView()->bounds(), &map);
        // The callout is measured in map coordinates and must lie within the map's bounds, shifted
        // sideways if necessary.
        ASSERT_GE(callout.minX(), 0);
        EXPECT_GE(callout.minY(), 0);
        EXPECT_LE(callout.maxX(), map.bounds().width);
        EXPECT_EQ(pin->calloutView()->frame().maxY(), 0) << "still standing on its pin";
        for (const auto& view : screen->view()->subviews()) {
            if (std::dynamic_pointer_cast<kit::Button>(view)) {
                // No button of the screen's view may overlap the callout, both taken in the screen
                // view's coordinates.
                EXPECT_FALSE(view->frame().intersects(
                    pin->calloutView()->convertRect(pin->calloutView()->bounds(), screen->view().get())))
                    << "under " << view->describe();
            }
        }
        const kit::ImagePtr image = snapshot();
        // A point near the callout's left end must be bubble grey, so the callout is not clipped
        // there.
        const kit::Point leftEnd = pin->calloutView()->convertPoint({8, 20}, nullptr);
        EXPECT_TRUE(support::near(support::colorAt(*image, leftEnd), kit::Color::rgb(61, 61, 61), 0.05))
            << kit::describe(support::colorAt(*image, leftEnd));
        // Each case pops its screen before the next case opens a new one with its own queued
        // reply.
        nav->popViewController(false);
        runPending();
    }
}

TEST_F(LocationHistoryVCTest, ZoomButtonsStopAtTheirLimits) {
    server.reply(LocationHistoryVC::kAction, ScriptedReply::json("[]"));
    auto screen = open();
    kit::Control dummy;
    // Six presses are enough to reach the upper limit of 19.2.
    for (int press = 0; press < 6; ++press)
        screen->PressAdd(dummy);
    EXPECT_NEAR(screen->zoomLevel(), 19.2, 1e-9);
    EXPECT_NEAR(screen->map()->zoomLevel(), 19.2, 1e-9);
    for (int press = 0; press < 20; ++press)
        screen->PressEdit(dummy);
    EXPECT_NEAR(screen->zoomLevel(), 2.2, 1e-9);
    EXPECT_NEAR(screen->map()->zoomLevel(), 2.2, 1e-9);
    screen->PressAdd(dummy);
    // From the lower limit, one press steps by 1, so the limit clamps the level rather than
    // blocking the button.
    EXPECT_NEAR(screen->map()->zoomLevel(), 3.2, 1e-9);
}

} // namespace
