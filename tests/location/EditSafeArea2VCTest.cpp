/*
 * Tests the safe-area editing screen on a map. It covers where a new or stored area starts, how
 * the slider, map taps and pin drags move the radius and centre, the naming pop-up, and the checks
 * and request behind the save button. LocationSceneTest supplies the navigation container, a
 * scripted server, a clock driven by advance and runPending, and snapshot for pixel checks. The
 * Gazetteer and LocationService singletons are filled in so that address lookups and the phone's
 * position give known results. A new area takes its centre from the phone's position; a stored one
 * comes from JSON and stays read-only until the first press of the save button.
 */
#include "location/EditSafeArea2VC.h"

#include "LocationScene.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Slider.h"
#include "kit/TextField.h"
#include "location/SafeAreaSelectPopWinVC.h"
#include "platform/Gazetteer.h"
#include "platform/LocationService.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapCircle.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"
#include "platform/PopupPresenter.h"
#include "platform/ToastQueue.h"
#include "platform/ToastView.h"
#include "support/PixelProbe.h"
#include "support/WindowFinger.h"

#include <functional>
#include <gtest/gtest.h>

using platform::LocationCoordinate;
using support::ScriptedReply;

namespace {

// The save request's path ends with this action name, and server replies and recorded requests are
// looked up by it.
constexpr const char* kSaveAction = "SaferegionAction_save.action";
// Home is where the phone stands; the fixture names school and park in the gazetteer so that taps
// there get known addresses.
const LocationCoordinate kHome{31.2304, 121.4737};
const LocationCoordinate kSchool{31.2350, 121.4800};
const LocationCoordinate kPark{31.2200, 121.4600};

class EditSafeArea2VCTest : public support::LocationSceneTest {
protected:
    EditSafeArea2VCTest() {
        auto& gazetteer = platform::Gazetteer::shared();
        // Registered in the fixture constructor, so in every test a map tap at these coordinates
        // looks up a known address.
        gazetteer.add(kSchool, "南京东路1号");
        gazetteer.add(kPark, "复兴公园");
    }

    // A new area, the phone standing at home.
    std::shared_ptr<EditSafeArea2VC> openNew() {
        // The position is supplied before the screen opens, and runPending lets the screen take it
        // and finish looking up its address.
        platform::LocationService::shared().supplyFix(kHome, "人民大道200号");
        auto screen = show(std::make_shared<EditSafeArea2VC>());
        runPending();
        return screen;
    }

    std::shared_ptr<EditSafeArea2VC> openStored() {
        // A stored area given as JSON, with id 12 and a radius of 500 m; its save request is
        // expected to carry that id.
        return show(std::make_shared<EditSafeArea2VC>(kit::Json::parse(
            R"({"saferegionid":12,"saferegionname":"学校","saferegionaddress":"南京东路1号",
                "latitude":31.235,"longitude":121.48,"radius":500})")));
    }

    static std::string circle(EditSafeArea2VC& screen) {
        const auto& overlays = screen.map()->overlays();
        // Describes the one overlay, or else gives the overlay count, so an expectation naming one
        // circle fails if the circle is doubled or absent.
        return overlays.size() == 1 ? overlays[0]->describe() : std::to_string(overlays.size()) + " overlays";
    }

    std::string toastText(EditSafeArea2VC& screen) {
        auto toast = platform::ToastQueue::shared().current(*screen.view());
        // Returns an empty string when no toast is on show.
        return toast ? toast->message() : "";
    }

    // Opens the naming pop-up and taps the preset button with that title. ASSERT_TRUE and FAIL
    // inside this void helper end only the helper, not the test.
    void name(EditSafeArea2VC& screen, const std::string& preset) {
        screen.openSafeAreaPopWin();
        auto popup = platform::PopupPresenter::shared().presented(*nav->view());
        ASSERT_TRUE(popup);
        for (const auto& view : popup->subviews())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(view);
                button && button->title() == preset)
                return button->tap();
        FAIL() << "no button " << preset;
    }

    void press(EditSafeArea2VC& screen) { screen.saveButton()->tap(); }
};

TEST_F(EditSafeArea2VCTest, ANewAreaStartsAtThePhonesPositionAndSavesItsExactValues) {
    auto screen = openNew();
    EXPECT_EQ(screen->coordinateone(), kHome);
    EXPECT_EQ(screen->map()->centerCoordinate(), kHome);
    EXPECT_EQ(screen->map()->zoomLevel(), 15.5);
    // A new area starts with a radius of 300 m at zoom 15.5.
    EXPECT_EQ(circle(*screen), "circle 31.2304,121.4737 r=300");
    EXPECT_EQ(screen->addressLabel()->text(), "人民大道200号");
    EXPECT_EQ(screen->saveButton()->title(), "设置安全区域");

    // Pressing before a name is set only shows a toast; the single request counted later proves
    // nothing was sent here.
    press(*screen);
    EXPECT_EQ(toastText(*screen), "安全区域名称没有设置!");
    name(*screen, "学校");
    EXPECT_EQ(screen->nameLabel()->text(), "学校");

    // The reply is delayed 200 ms, so the second press comes while the first request is still out,
    // and only one request is expected.
    ScriptedReply slow = ScriptedReply::json(R"({"success":true})");
    slow.delay = std::chrono::milliseconds(200);
    server.reply(kSaveAction, slow);
    press(*screen);
    press(*screen);
    // A successful save pops the screen off nav, and the test waits for that.
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != screen; }));
    EXPECT_EQ(server.requestsFor(kSaveAction).size(), 1u);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/vlo2/SaferegionAction_save.action");
    // The query carries the phone's address, the coordinates as given, radius 300 and the
    // equipment id; a new area carries no saferegionid.
    EXPECT_EQ(request.queryMap(), (std::map<std::string, std::string>{{"saferegionname", "学校"},
                                                                      {"saferegionaddress", "人民大道200号"},
                                                                      {"longitude", "121.4737"},
                                                                      {"latitude", "31.2304"},
                                                                      {"radius", "300"},
                                                                      {"equipmentId", "W1"}}));
    // After the former toast's three seconds.
    EXPECT_EQ(platform::ToastQueue::shared().waitingCount(*screen->view()), 1u);
    // Once the clock passes the first toast's time, the queued success toast becomes the current
    // one.
    advance(3);
    EXPECT_EQ(toastText(*screen), "安全区域设置成功");
}

TEST_F(EditSafeArea2VCTest, TheSliderSetsTheRadiusWithinItsRangeAndTheCircleFollows) {
    auto screen = openNew();
    auto slider = std::dynamic_pointer_cast<kit::Slider>(
        screen->view()->viewWithTag(EditSafeArea2VC::kRadiusSliderTag));
    ASSERT_TRUE(slider);
    // Each pair is a slide value and the radius expected from it: 456.9 is cut to 456, 100 rises
    // to the minimum of 300, 2000 falls to the maximum of 1000, and 400 is kept.
    const std::pair<double, unsigned> drags[] = {{456.9, 456}, {100, 300}, {2000, 1000}, {400, 400}};
    for (const auto& [value, radius] : drags) {
        slider->slide(value);
        EXPECT_EQ(screen->radius(), radius) << value;
        EXPECT_EQ(circle(*screen), "circle 31.2304,121.4737 r=" + std::to_string(radius));
    }
    // The circle is drawn at that radius: 400 m at zoom 15.5 over Shanghai.
    const kit::ImagePtr image = snapshot();
    // The centre is turned into window points, which the snapshot uses, and the radius into points
    // using the map's scale at home's latitude.
    const kit::Point centre =
        screen->map()->kit::View::convertPoint(screen->map()->pointForCoordinate(kHome), nullptr);
    const double radius = 400 * screen->map()->pointsPerMetre(kHome.latitude);
    const kit::Color ground = kit::Color::rgb(244, 241, 234);
    // Two points inside the circle's left edge the colour differs from the bare ground; three
    // points outside the edge it matches.
    EXPECT_FALSE(support::near(support::colorAt(*image, {centre.x - radius + 2, centre.y}), ground, 0.01));
    EXPECT_TRUE(support::near(support::colorAt(*image, {centre.x - radius - 3, centre.y}), ground, 0.01));
}

TEST_F(EditSafeArea2VCTest, TheWholeAreaIsInSightAndThePinsTipStandsOnItsCentre) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<EditSafeArea2VC>()> open;
        LocationCoordinate centre;
        double radius;
    };
    // Three cases: a new area at home with the default radius, a stored 950 m area at school, and
    // a new area slid to 1000 m.
    const Case cases[] = {
        {"a new area of the default radius", [&] { return openNew(); }, kHome, 300},
        {"a stored area of 950 m",
         [&] {
             return show(std::make_shared<EditSafeArea2VC>(kit::Json::parse(
                 R"({"saferegionid":12,"saferegionname":"学校","saferegionaddress":"南京东路1号",
                     "latitude":31.235,"longitude":121.48,"radius":950})")));
         },
         kSchool, 950},
        {"a new area at the slider's end",
         [&] {
             auto screen = openNew();
             screen->radiusSlider()->slide(1000);
             return screen;
         },
         kHome, 1000},
    };
    for (const auto& [what, open, centreCoordinate, radius] : cases) {
        SCOPED_TRACE(what);
        auto screen = open();
        const auto& map = *screen->map();
        // The map may zoom out below kZoomLevel to fit a large circle, but never in beyond it.
        EXPECT_LE(map.zoomLevel(), EditSafeArea2VC::kZoomLevel);
        const kit::ImagePtr image = snapshot();
        const kit::Point centre =
            map.kit::View::convertPoint(map.pointForCoordinate(centreCoordinate), nullptr);
        const double points = radius * map.pointsPerMetre(centreCoordinate.latitude);
        // Inside, the area's blue tint; just outside, the bare map (not a panel or bar over it, nor off
        // the screen).
        const auto onScreen = [&](kit::Point at) {
            return kit::Rect{0, 0, image->size().width, image->size().height}.contains(at);
        };
        // A point is tinted when blue exceeds red by 0.02 and bare map when red exceeds blue by
        // 0.02. Both also require the point to lie on the image, so a circle running off the
        // screen fails.
        const auto tinted = [&](kit::Point at) {
            return onScreen(at) &&
                   support::colorAt(*image, at).blue > support::colorAt(*image, at).red + 0.02;
        };
        const auto bareMap = [&](kit::Point at) {
            return onScreen(at) &&
                   support::colorAt(*image, at).red > support::colorAt(*image, at).blue + 0.02;
        };
        for (const kit::Point direction :
             {kit::Point{1, 0}, kit::Point{-1, 0}, kit::Point{0, 1}, kit::Point{0, -1}}) {
            const auto along = [&](double distance) {
                return kit::Point{centre.x + direction.x * distance, centre.y + direction.y * distance};
            };
            // In each of the four directions, 3 points inside the edge must be tinted and 3 points
            // outside it must be bare map.
            EXPECT_TRUE(tinted(along(points - 3))) << direction.x << "," << direction.y;
            EXPECT_TRUE(bareMap(along(points + 3))) << direction.x << "," << direction.y;
        }

        // The pin's lowest drawn point, in the column of its tip.
        const kit::Color pin = kit::Color::rgb(0, 201, 236);
        // tip stays -1 when no pin pixel is found, and that fails the nearness check below.
        double tip = -1;
        // Scans the column a quarter point left of the centre in half-point steps, from 10 above
        // to 30 below, keeping the lowest y that has the pin colour.
        for (double y = centre.y - 10; y < centre.y + 30; y += 0.5)
            if (support::near(support::colorAt(*image, {centre.x - 0.25, y}), pin, 0.1))
                tip = y;
        EXPECT_NEAR(tip, centre.y, 1.5);
        // Pops the screen and runs pending work so the next case opens on a clean nav.
        nav->popViewController(false);
        runPending();
    }
}

TEST_F(EditSafeArea2VCTest, MapTapsMoveTheCentreAndOnlyTheLastPlacesAddressIsTaken) {
    auto screen = openNew();
    // After two taps in a row, the centre and circle follow the last tap at once; after runPending
    // the address is the park's, not the school's.
    screen->map()->singleTap(kSchool);
    screen->map()->singleTap(kPark);
    EXPECT_EQ(screen->coordinateone(), kPark);
    EXPECT_EQ(circle(*screen), "circle 31.22,121.46 r=300");
    EXPECT_EQ(screen->map()->centerCoordinate(), kPark);
    runPending();
    EXPECT_EQ(screen->addressLabel()->text(), "复兴公园");
    EXPECT_EQ(screen->safeAddress(), "复兴公园");

    // A late phone position does not move a centre the user placed.
    platform::LocationService::shared().supplyFix(kHome, "人民大道200号");
    // The later position is ignored because the user has already placed the centre with a tap.
    EXPECT_EQ(screen->coordinateone(), kPark);

    // A place the geocoder does not know keeps the former address.
    screen->map()->singleTap({31.0, 121.0});
    runPending();
    EXPECT_EQ(screen->addressLabel()->text(), "复兴公园");

    // A dropped pin moves the centre there.
    const auto pin = screen->map()->viewForAnnotation(*screen->map()->annotations().at(0));
    ASSERT_TRUE(pin->isDraggable());
    screen->map()->dragAnnotationView(*pin, kSchool);
    runPending();
    EXPECT_EQ(screen->coordinateone(), kSchool);
    EXPECT_EQ(circle(*screen), "circle 31.235,121.48 r=300");
    EXPECT_EQ(screen->addressLabel()->text(), "南京东路1号");
}

// Through the window, as a finger does: held on the pin until it lifts, the pin follows the finger and its
// drop moves the centre there; a finger that moves at once pans the map and leaves the pin; the radius
// slider over the map moves its thumb and not the map.
TEST_F(EditSafeArea2VCTest, AHeldPinFollowsTheFingerAndItsDropMovesTheCentre) {
    auto screen = openNew();
    auto& map = *screen->map();
    const auto pin = map.viewForAnnotation(*map.annotations().at(0));
    // Lays the window out first, so the pin's converted midpoint shows where it is now.
    const auto pinInWindow = [&] {
        window->layoutIfNeeded();
        return pin->convertPoint({pin->bounds().midX(), pin->bounds().midY()}, nullptr);
    };
    const kit::Point from = pinInWindow();
    const kit::Point carried{40, 60};
    const kit::Point pinPoint = map.pointForCoordinate(kHome);
    // The drop place is the coordinate 40 points right of and 60 points below the pin's point on
    // the map; it is named in the gazetteer so the drop gets an address.
    const LocationCoordinate dropPlace =
        map.coordinateForPoint({pinPoint.x + carried.x, pinPoint.y + carried.y});
    platform::Gazetteer::shared().add(dropPlace, "黄河路8号");
    support::WindowFinger finger(*window);

    finger.down(from);
    // Holding still for kLiftDelay lifts the pin; only after that does moving the finger carry it.
    advance(platform::MapAnnotationView::kLiftDelay);
    ASSERT_TRUE(pin->isLifted());
    // Halfway through the drag the pin follows the finger, but neither the area's centre nor the
    // map moves.
    finger.moveTo({from.x + carried.x / 2, from.y + carried.y / 2});
    EXPECT_EQ(pinInWindow(), (kit::Point{from.x + carried.x / 2, from.y + carried.y / 2}));
    EXPECT_EQ(screen->coordinateone(), kHome) << "the centre waits for the drop";
    EXPECT_EQ(map.centerCoordinate(), kHome) << "the map stays";
    finger.moveTo({from.x + carried.x, from.y + carried.y});
    finger.up();
    runPending();
    EXPECT_FALSE(pin->isLifted());
    ASSERT_TRUE(screen->coordinateone());
    // Compared within a tolerance because the coordinate is worked out from points.
    EXPECT_NEAR(screen->coordinateone()->latitude, dropPlace.latitude, 1e-9);
    EXPECT_NEAR(screen->coordinateone()->longitude, dropPlace.longitude, 1e-9);
    EXPECT_EQ(map.centerCoordinate(), *screen->coordinateone()) << "the map centres on the drop";
    EXPECT_EQ(map.annotations().at(0)->coordinate(), *screen->coordinateone());
    EXPECT_EQ(map.overlays().at(0)->describe(), "circle " + dropPlace.describe() + " r=300");
    EXPECT_EQ(screen->addressLabel()->text(), "黄河路8号");

    // A finger that moves before the pin lifts drags the map, not the pin.
    const LocationCoordinate centre = map.centerCoordinate();
    // A pan by the carried offset moves the map content, so the new centre is the coordinate that
    // lay 40 left of and 60 above the view's middle.
    const LocationCoordinate panned = map.coordinateForPoint(
        {map.bounds().width / 2 - carried.x, map.bounds().height / 2 - carried.y});
    const kit::Point start = pinInWindow();
    finger.down(start);
    // The finger moves after 0.1 s, before kLiftDelay, which makes the gesture a pan; waiting
    // afterwards does not lift the pin.
    advance(0.1);
    finger.moveTo({start.x + carried.x, start.y + carried.y});
    advance(platform::MapAnnotationView::kLiftDelay);
    EXPECT_FALSE(pin->isLifted());
    finger.up();
    runPending();
    // The pan leaves the area's centre and the pin where they were.
    EXPECT_EQ(screen->coordinateone(), centre);
    EXPECT_EQ(map.annotations().at(0)->coordinate(), centre);
    EXPECT_NEAR(map.centerCoordinate().latitude, panned.latitude, 1e-9);
    EXPECT_NEAR(map.centerCoordinate().longitude, panned.longitude, 1e-9);

    // The radius slider over the map takes its own drag.
    const auto& slider = *screen->radiusSlider();
    // The thumb's centre in window points at the current value of 300; dragging it 30 points right
    // raises the radius and leaves the map still.
    const kit::Point thumb = slider.convertPoint(slider.thumbCenter(slider.value()), nullptr);
    const LocationCoordinate before = map.centerCoordinate();
    finger.down(thumb);
    finger.moveTo({thumb.x + 30, thumb.y});
    finger.up();
    EXPECT_GT(screen->radius(), 300u);
    EXPECT_EQ(map.centerCoordinate(), before);
}

TEST_F(EditSafeArea2VCTest, AStoredAreaIsReadOnlyUntilTheFirstPressAndSavesWithItsId) {
    auto screen = openStored();
    // A stored area shows its own button title, hides the radius bar, selects its pin and sets the
    // slider to its radius.
    EXPECT_EQ(screen->saveButton()->title(), "编辑安全区域");
    EXPECT_TRUE(screen->radiusBar()->isHidden());
    EXPECT_EQ(screen->nameLabel()->text(), "学校");
    EXPECT_EQ(circle(*screen), "circle 31.235,121.48 r=500");
    EXPECT_EQ(screen->radiusSlider()->value(), 500);
    EXPECT_EQ(screen->map()->selectedAnnotations().size(), 1u);

    // A map tap still moves the centre while the area is read-only. The first press only switches
    // to editing, with a new title and the radius bar shown at kRadiusBarHeight, and sends
    // nothing.
    screen->map()->singleTap(kPark);
    runPending();
    press(*screen);
    EXPECT_EQ(screen->saveButton()->title(), "设为安全区域");
    EXPECT_FALSE(screen->radiusBar()->isHidden());
    EXPECT_EQ(screen->radiusBar()->frame().height, EditSafeArea2VC::kRadiusBarHeight);
    EXPECT_EQ(server.requestCount(), 0u);

    // A failure reply keeps the screen on top and shows the failure toast. The request carries the
    // tapped park's address and coordinates, the stored radius and saferegionid 12.
    server.reply(kSaveAction, ScriptedReply::json(R"({"success":false})"));
    press(*screen);
    ASSERT_TRUE(waitUntil([&] { return toastText(*screen) == "安全区域设置失败"; }));
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(server.lastRequest().queryMap(),
              (std::map<std::string, std::string>{{"saferegionname", "学校"},
                                                  {"saferegionaddress", "复兴公园"},
                                                  {"longitude", "121.46"},
                                                  {"latitude", "31.22"},
                                                  {"radius", "500"},
                                                  {"equipmentId", "W1"},
                                                  {"saferegionid", "12"}}));
}

TEST_F(EditSafeArea2VCTest, WithoutAPhonePositionNothingIsPlacedAndNoAddressSaved) {
    // With the position lookup failing, no pin or circle is placed and the coordinate stays empty.
    platform::LocationService::shared().supplyFailure(platform::LocationService::kLocateFailed);
    auto screen = show(std::make_shared<EditSafeArea2VC>());
    runPending();
    EXPECT_FALSE(screen->coordinateone());
    EXPECT_TRUE(screen->map()->annotations().empty());
    EXPECT_TRUE(screen->map()->overlays().empty());
    // safeAreaCallBack sets the name directly, without the pop-up; with a name but no address, the
    // press shows the address toast.
    screen->safeAreaCallBack("家");
    press(*screen);
    EXPECT_EQ(toastText(*screen), "安全区域地址不能为空!");
    // The name field's own text counts as no name.
    screen->safeAreaCallBack(EditSafeArea2VC::kNoName);
    screen->map()->singleTap(kSchool);
    runPending();
    advance(3.1);
    press(*screen);
    EXPECT_EQ(toastText(*screen), "安全区域名称没有设置!");
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(EditSafeArea2VCTest, TheNamingPopUpTakesPresetsAndTypedNamesButNoEmptyOne) {
    auto screen = openNew();
    screen->openSafeAreaPopWin();
    auto popupView = platform::PopupPresenter::shared().presented(*nav->view());
    ASSERT_TRUE(popupView);
    // The pop-up has SafeAreaSelectPopWinVC's fixed size; its text field and two buttons are found
    // by type and by title.
    EXPECT_EQ(popupView->frame().size(), SafeAreaSelectPopWinVC::kSize);
    std::shared_ptr<kit::TextField> field;
    std::shared_ptr<kit::Button> ok;
    std::shared_ptr<kit::Button> cancel;
    for (const auto& view : popupView->subviews()) {
        if (auto input = std::dynamic_pointer_cast<kit::TextField>(view))
            field = input;
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->title() == "确定")
            ok = button;
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->title() == "取消")
            cancel = button;
    }
    ASSERT_TRUE(field && ok && cancel);
    // The field starts out holding text, which the test clears before tapping the OK button.
    EXPECT_EQ(field->text(), "安全区域名称");
    field->setText("");
    ok->tap();
    // An empty name shows a toast on the pop-up itself and keeps the pop-up open.
    auto toast = platform::ToastQueue::shared().current(*popupView);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "安全区域不能为空");
    EXPECT_EQ(platform::PopupPresenter::shared().presented(*nav->view()), popupView);

    // A name of spaces alone is taken as given, without trimming, and the pop-up closes.
    field->setText("  ");
    ok->tap();
    EXPECT_EQ(screen->safeName(), "  ");
    EXPECT_EQ(platform::PopupPresenter::shared().presented(*nav->view()), nullptr);

    // Cancel closes a newly opened pop-up and keeps the name set before.
    screen->openSafeAreaPopWin();
    popupView = platform::PopupPresenter::shared().presented(*nav->view());
    for (const auto& view : popupView->subviews())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->title() == "取消")
            button->tap();
    EXPECT_EQ(platform::PopupPresenter::shared().presented(*nav->view()), nullptr);
    EXPECT_EQ(screen->safeName(), "  ");
}

} // namespace
