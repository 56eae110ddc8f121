/*
 * Tests the shell's map and location commands on a live window. A navigation controller shows
 * MapScreen, which holds a 320x400 map centred on 31.2304,121.4737 with a fixed pin and a
 * draggable pin. Each test runs a script through the shell, then checks two things: the printed
 * transcript, and the taps and drops that reached MapScreen as the map's delegate. The location
 * test also works on the shared LocationService and Gazetteer, and uses runPending to deliver
 * answers that are queued on the manual runtime.
 */
#include "app/Shell.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "platform/Gazetteer.h"
#include "platform/LocationService.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapView.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"
#include "support/ManualRuntime.h"
#include "support/ShellScript.h"

#include <gmock/gmock.h>

namespace {

using platform::LocationCoordinate;
using ::testing::HasSubstr;

// A screen with a map of two pins that writes down the taps and drops it is told of.
class MapScreen : public kit::ViewController, public platform::MapViewDelegate {
public:
    std::shared_ptr<platform::MapAnnotationView>
    mapView(platform::MapView&, const std::shared_ptr<platform::PointAnnotation>& annotation) override {
        auto view = std::make_shared<platform::MapAnnotationView>(annotation, "pin");
        view->setFrame({0, 0, 20, 20});
        // Only the pin titled "可拖动" gets a draggable view. That is why "map drag 1" reports that
        // the fixed pin cannot be dragged.
        view->setDraggable(annotation->title() == "可拖动");
        return view;
    }
    // Records taps on bare map. A tap that lands on a pin's view is not recorded here.
    void mapView(platform::MapView&, LocationCoordinate tapped) override { taps.push_back(tapped); }
    void mapView(platform::MapView&, platform::MapAnnotationView& dropped) override {
        // Reads the coordinate from the annotation after the drop, so it holds the new place and
        // not the place the drag started from.
        drops.push_back(dropped.annotation()->coordinate());
    }

    std::vector<LocationCoordinate> taps;
    std::vector<LocationCoordinate> drops;
};

class MapCommandsTest : public support::ManualRuntimeTest {
protected:
    MapCommandsTest() {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        map->setDelegate(screen);
        // The centre equals the fixed pin's coordinate, so that pin is drawn at the map's middle,
        // (160,200). Its 20x20 view therefore has the frame (150,190,20,20) that the transcripts
        // expect.
        map->setCenterCoordinate({31.2304, 121.4737});
        screen->view()->addSubview(map);
        // The draggable pin stands 58 points right of the fixed one, clear of it.
        for (const auto& [title, longitude] : {std::pair{"固定", 121.4737}, std::pair{"可拖动", 121.4937}}) {
            auto pin = std::make_shared<platform::PointAnnotation>(LocationCoordinate{31.2304, longitude});
            pin->setTitle(title);
            // Pins are added in order, so the shell's pin 1 is "固定" and pin 2 is "可拖动".
            map->addAnnotation(pin);
        }
    }

    std::string run(const std::string& script) { return support::runShell(script); }

    std::shared_ptr<MapScreen> screen = std::make_shared<MapScreen>();
    // The navigation controller is built from screen, which works only because screen is declared,
    // and so initialised, first.
    std::shared_ptr<kit::NavigationController> nav = std::make_shared<kit::NavigationController>(screen);
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<platform::MapView> map = std::make_shared<platform::MapView>(kit::Rect{0, 0, 320, 400});
};

// Every map command is a finger's, through the window: a tap where the place is drawn, a tap on the pin,
// and a pin held until it lifts, carried and dropped.
TEST_F(MapCommandsTest, TapsTheMapSelectsPinsAndCarriesDraggableOnes) {
    // Two commands fail here: pin 3 does not exist, and pin 1 is fixed. Later commands still
    // report, so an error does not end this run.
    const std::string output = run("map tap 31.24 121.48\nmap pin 1\nmap pin 3\nmap drag 1 31.22 121.46\n"
                                   "map drag 2 31.22 121.46\nmap tap 95 0\n");
    ASSERT_EQ(screen->taps.size(), 1u);
    EXPECT_NEAR(screen->taps[0].latitude, 31.24, 1e-9);
    EXPECT_NEAR(screen->taps[0].longitude, 121.48, 1e-9);
    EXPECT_THAT(output, HasSubstr("tapped MapView (0,0,320,400) centre 31.2304,121.4737 zoom 12\n"));
    EXPECT_THAT(output,
                HasSubstr("tapped AnnotationView (150,190,20,20) \"固定\" 31.2304,121.4737 selected\n"));
    EXPECT_THAT(
        output,
        HasSubstr("error: MapView (0,0,320,400) centre 31.2304,121.4737 zoom 12 has 2 annotations, not 3"));
    EXPECT_THAT(
        output,
        HasSubstr(
            "error: AnnotationView (150,190,20,20) \"固定\" 31.2304,121.4737 selected cannot be dragged"));
    EXPECT_THAT(output, HasSubstr("picked up AnnotationView (208.254,190,20,20) \"可拖动\" 31.2304,121.4937\n"));
    // Dropping at a lower latitude and longitude moves the view down and left, from (208.254,190)
    // to (110.096,225.424).
    EXPECT_THAT(output, HasSubstr("dropped AnnotationView (110.096,225.424,20,20) \"可拖动\" 31.22,121.46\n"));
    ASSERT_EQ(screen->drops.size(), 1u);
    EXPECT_NEAR(screen->drops[0].latitude, 31.22, 1e-9);
    EXPECT_NEAR(screen->drops[0].longitude, 121.46, 1e-9);
    // annotations()[1] is the draggable pin, and its own coordinate now equals the drop point.
    EXPECT_EQ(map->annotations()[1]->coordinate(), screen->drops[0]);
    EXPECT_EQ(map->centerCoordinate(), (LocationCoordinate{31.2304, 121.4737})) << "the map did not pan";
    // A latitude of 95 is beyond 90, so no point on the map can stand for it.
    EXPECT_THAT(output, HasSubstr("error: 95,0 is no place on the earth"));
}

TEST_F(MapCommandsTest, AFingerCannotReachWhatTheMapDoesNotShow) {
    const std::string output =
        run("map tap 31.2304 121.4737\nmap tap 31.2304 122\nmap drag 2 31.2304 122\nmap drag 2 31.2304 121.4737\n");
    EXPECT_THAT(output, HasSubstr("error: a finger at 31.2304,121.4737 on MapView (0,0,320,400) centre "
                                  "31.2304,121.4737 zoom 12 meets AnnotationView (150,190,20,20) \"固定\" "
                                  "31.2304,121.4737\n"));
    EXPECT_THAT(output, HasSubstr("error: 31.2304,122 lies outside what MapView"));
    EXPECT_THAT(output, HasSubstr("shows: no finger carries the pin there\n"));
    EXPECT_TRUE(screen->taps.empty());
    ASSERT_EQ(screen->drops.size(), 1u) << "a pin may be dropped on another";
    EXPECT_EQ(map->centerCoordinate(), (LocationCoordinate{31.2304, 121.4737}));
}

TEST_F(MapCommandsTest, LocateAnswersAWaitingRequestAndGeocodeTeachesAnAddress) {
    auto& location = platform::LocationService::shared();
    std::vector<platform::LocationResult> results;
    // This request is still waiting when "locate" runs, so that command answers it immediately.
    // The quoted name becomes the result's address.
    location.requestLocation(true,
                             [&](const platform::LocationResult& result) { results.push_back(result); });
    std::string output = run("locate 31.2304 121.4737 \"人民广场\"\n");
    EXPECT_THAT(output,
                HasSubstr("the phone is at 31.2304,121.4737 \"人民广场\" and answered 1 waiting request\n"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].regeocode->formattedAddress, "人民广场");

    // "fail 2" stores a failure for later requests, and "geocode" teaches the gazetteer an address
    // without locating the phone.
    output = run("locate fail 2\nlocate north 3\ngeocode 30 120 \"杭州西湖\"\n");
    EXPECT_THAT(output, HasSubstr("the phone failed to locate (code 2)\n"));
    EXPECT_THAT(output, HasSubstr("error: locate needs a latitude or fail, not \"north\""));
    location.requestLocation(false,
                             [&](const platform::LocationResult& result) { results.push_back(result); });
    // The request made after "locate fail 2" is answered only once pending work runs, and it
    // carries error code 2.
    runPending();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].error->code, 2);
    // A point 0.001 degrees from the taught place, searched within 1000, finds the taught address.
    EXPECT_EQ(platform::Gazetteer::shared().nearestAddress({30.001, 120}, 1000), "杭州西湖");
}

TEST_F(MapCommandsTest, WithoutAMapOnScreenMapCommandsSaySo) {
    // A hidden map counts as no map on screen.
    map->setHidden(true);
    EXPECT_THAT(run("map tap 31 121\n"), HasSubstr("error: no map is on screen"));
}

} // namespace
