/*
 * Tests projecting coordinates to world points and back, reading and describing coordinates, and
 * how a map view places, selects, drags, reuses and describes annotation views. The fixture puts a
 * 320 x 400 map at y 100 in a 320 x 568 window, centred on kShanghai at zoom 15. Its
 * RecordingDelegate makes 20 x 20 annotation views, styles overlays, and records taps on the map
 * and dropped pins. Tests add annotations and call layoutIfNeeded so views get their frames. They
 * then send touches through the window, or advance the manual runtime's clock so the timed lift of
 * a held pin happens at a known moment.
 */
#include "platform/MapView.h"

#include "kit/Label.h"
#include "kit/TouchEvent.h"
#include "kit/Window.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapCircle.h"
#include "platform/MapOverlayView.h"
#include "platform/MapPolyline.h"
#include "platform/MapProjection.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"
#include "support/ManualRuntime.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>

using platform::LocationCoordinate;
using platform::MapProjection;

namespace {

// The place most tests centre on or pin; the map's centre point 160,200 stands for it.
const LocationCoordinate kShanghai{31.2304, 121.4737};

TEST(MapProjectionTest, PointsAndCoordinatesRoundTripAtEveryZoom) {
    // Places north and east, south, at the origin and west of the prime meridian, so every sign of
    // latitude and longitude is tried.
    const LocationCoordinate places[] = {kShanghai, {-33.8688, 151.2093}, {0, 0}, {64.1466, -21.9426}};
    // Fractional zooms are included, so the projection must scale smoothly between whole levels.
    for (double zoom : {2.0, 7.5, 15.2, 20.0}) {
        for (const auto& place : places) {
            const kit::Point point = MapProjection::worldPoint(place, zoom);
            const LocationCoordinate back = MapProjection::coordinate(point, zoom);
            EXPECT_NEAR(back.latitude, place.latitude, 1e-9) << "zoom " << zoom;
            EXPECT_NEAR(back.longitude, place.longitude, 1e-9) << "zoom " << zoom;
            const kit::Point again = MapProjection::worldPoint(back, zoom);
            EXPECT_NEAR(again.x, point.x, 1e-6);
            EXPECT_NEAR(again.y, point.y, 1e-6);
        }
    }
    // The world's corners and centre.
    EXPECT_NEAR(MapProjection::worldPoint({0, 0}, 2).x, 512, 1e-9);
    // At zoom 0 the world is 256 points wide (see the next test), so at zoom 2 it is 1024 wide and
    // 0,0 sits at its middle, 512,512.
    EXPECT_NEAR(MapProjection::worldPoint({0, 0}, 2).y, 512, 1e-9);
    // The projection's northernmost latitude marks the top edge of the world, y 0.
    EXPECT_NEAR(MapProjection::worldPoint({MapProjection::kMaximumLatitude, -180}, 2).y, 0, 1e-3);
}

TEST(MapProjectionTest, MetresShrinkTowardsTheEquatorAndGrowWithZoom) {
    // At the equator the 40 075 017 m round the earth take the whole world's width.
    EXPECT_NEAR(MapProjection::pointsPerMetre(0, 0), 256 / 40075016.686, 1e-12);
    // A metre at 60 degrees takes twice the points it takes at the equator, since cos 60 = 0.5.
    EXPECT_NEAR(MapProjection::pointsPerMetre(60, 15), 2 * MapProjection::pointsPerMetre(0, 15), 1e-9);
    // Each whole zoom level doubles the points per metre.
    EXPECT_NEAR(MapProjection::pointsPerMetre(31.23, 16), 2 * MapProjection::pointsPerMetre(31.23, 15), 1e-9);
    // A 300 m radius over Shanghai at zoom 15.2.
    EXPECT_NEAR(300 * MapProjection::pointsPerMetre(kShanghai.latitude, 15.2), 84.36, 0.01);
}

TEST(LocationCoordinateTest, ReadsAndDescribesPlaces) {
    // Text is "latitude,longitude".
    EXPECT_EQ(LocationCoordinate::fromText("31.2304,121.4737"), kShanghai);
    // Spaces around either number are ignored.
    EXPECT_EQ(LocationCoordinate::fromText(" 31.2304 , 121.4737 "), kShanghai);
    // Rejected are empty text, a lone number, non-numbers, a latitude past 90, a longitude past
    // 180, three parts and NaN.
    for (const char* bad : {"", "31.2", "a,b", "91,0", "0,181", "1,2,3", "nan,0"})
        EXPECT_FALSE(LocationCoordinate::fromText(bad)) << bad;
    EXPECT_EQ(kShanghai.describe(), "31.2304,121.4737");
    // A value that rounds to zero is written as 0, not with a minus sign.
    EXPECT_EQ((LocationCoordinate{-0.0000001, 10}).describe(), "0,10");
    // Moving 0.009 degrees north comes to about 1002 m, within a metre.
    EXPECT_NEAR(kShanghai.distanceTo({31.2394, 121.4737}), 1002, 1);
}

// Records what the map tells and gives views of its own.
class RecordingDelegate : public platform::MapViewDelegate {
public:
    // Hands back a queued "dot" view when the map has one; only a newly made view is counted in
    // made.
    std::shared_ptr<platform::MapAnnotationView>
    mapView(platform::MapView& map, const std::shared_ptr<platform::PointAnnotation>& a) override {
        // The reuse test shows the map binds a dequeued view to the new annotation, so it is
        // returned untouched here.
        if (auto reused = map.dequeueReusableAnnotationView("dot"))
            return reused;
        auto view = std::make_shared<platform::MapAnnotationView>(a, "dot");
        // A 20 x 20 frame, so a view centred on 160,200 has the frame 150,190,20,20 that describe
        // reports.
        view->setFrame({0, 0, 20, 20});
        view->setCanShowCallout(true);
        ++made;
        return view;
    }
    // Every overlay gets a 2-point black stroke.
    std::shared_ptr<platform::MapOverlayView>
    mapView(platform::MapView&, const std::shared_ptr<platform::MapOverlay>& overlay) override {
        auto look = std::make_shared<platform::MapOverlayView>(overlay);
        look->setLineWidth(2);
        look->setStrokeColor(kit::Color::black());
        return look;
    }
    // Called for touches that no annotation view took.
    void mapView(platform::MapView&, LocationCoordinate tapped) override { taps.push_back(tapped); }
    void mapView(platform::MapView&, platform::MapAnnotationView& dropped) override {
        // Records the annotation's coordinate as it is when the drop is reported.
        drops.push_back(dropped.annotation()->coordinate());
    }

    // Views this delegate built itself, not counting reused ones.
    int made = 0;
    std::vector<LocationCoordinate> taps;
    std::vector<LocationCoordinate> drops;
};

class MapViewTest : public support::ManualRuntimeTest {
protected:
    // The delegate is set before any annotation is added, so every annotation view comes from it.
    MapViewTest() {
        window->addSubview(map);
        map->setDelegate(delegate);
        map->setCenterCoordinate(kShanghai);
        map->setZoomLevel(15);
        window->makeKeyAndVisible();
    }

    void touch(kit::Point inMap) {
        // Converting to nullptr gives window coordinates, which is what the window's events carry.
        const kit::Point at = map->kit::View::convertPoint(inMap, nullptr);
        // A Began and an Ended at the same spot, with no move between, make a plain tap.
        window->sendEvent({kit::TouchEvent::Phase::Began, at, at});
        window->sendEvent({kit::TouchEvent::Phase::Ended, at, at});
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
    // Its centre is 160,200 in its own coordinates.
    std::shared_ptr<platform::MapView> map = std::make_shared<platform::MapView>(kit::Rect{0, 100, 320, 400});
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(MapViewTest, AnnotationViewsStandAtTheirProjectedPointsAndTakeTheTouchesThere) {
    // A pin 0.001 degrees north and east of the centre, so it stands right of and above 160,200.
    auto pin = std::make_shared<platform::PointAnnotation>(LocationCoordinate{31.2314, 121.4747});
    pin->setTitle("人民广场");
    map->addAnnotation(pin);
    // Views take their projected place only when layout runs.
    map->layoutIfNeeded();
    const auto view = map->viewForAnnotation(*pin);
    const kit::Point point = map->pointForCoordinate(pin->coordinate());
    EXPECT_NEAR(view->center().x, point.x, 1e-9);
    EXPECT_NEAR(view->center().y, point.y, 1e-9);
    EXPECT_GT(point.x, 160);
    EXPECT_LT(point.y, 200);

    // A tap on the view selects it and is not reported to the delegate as a map tap.
    touch(point);
    EXPECT_TRUE(view->isSelected());
    EXPECT_TRUE(delegate->taps.empty());
    // The callout stands above the view, outside its bounds, and still belongs to it.
    touch({point.x, point.y - 20});
    // The tap in the callout's area keeps the selection.
    EXPECT_TRUE(view->isSelected());
    EXPECT_TRUE(delegate->taps.empty());

    // A tap on open map clears the selection and reaches the delegate as a coordinate.
    touch({40, 300});
    EXPECT_FALSE(view->isSelected());
    ASSERT_EQ(delegate->taps.size(), 1u);
    const LocationCoordinate expected = map->coordinateForPoint(kit::Point{40, 300});
    EXPECT_NEAR(delegate->taps[0].latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(delegate->taps[0].longitude, expected.longitude, 1e-9);
    // y 300 is below the centre, so the tapped place lies south of it.
    EXPECT_LT(delegate->taps[0].latitude, kShanghai.latitude);

    // A moved annotation takes its view along.
    pin->setCoordinate(kShanghai);
    map->layoutIfNeeded();
    // Back at kShanghai, the view sits at the map's centre.
    EXPECT_NEAR(view->center().x, 160, 1e-9);
    EXPECT_NEAR(view->center().y, 200, 1e-9);
}

// A draggable pin lifts only under a finger held for the long press's time; what happens to the lifted pin
// then depends on how the touch ends.
TEST_F(MapViewTest, AHeldPinIsDroppedWhereTheFingerLiftsAndGoesBackWhenTheTouchIsTakenAway) {
    // The pin is at the centre, so its view is at 160,200 after layout.
    auto pin = std::make_shared<platform::PointAnnotation>(kShanghai);
    map->addAnnotation(pin);
    const auto view = map->viewForAnnotation(*pin);
    view->setDraggable(true);
    map->layoutIfNeeded();
    const kit::Point at = map->kit::View::convertPoint({160, 200}, nullptr);
    support::WindowFinger finger(*window);

    // Taken away while carried: the pin goes back and nothing is dropped.
    finger.down(at);
    // Just short of kLiftDelay the pin is not yet lifted.
    advance(platform::MapAnnotationView::kLiftDelay - 0.01);
    EXPECT_FALSE(view->isLifted());
    advance(0.01);
    EXPECT_TRUE(view->isLifted());
    // A lifted pin follows the finger: 30 points right puts its centre at 190.
    finger.moveTo({at.x + 30, at.y});
    EXPECT_NEAR(view->center().x, 190, 1e-9);
    // A cancelled touch ends the drag without a drop.
    window->sendEvent({kit::TouchEvent::Phase::Cancelled, {at.x + 30, at.y}, {at.x + 30, at.y}});
    // After layout the view is back at its coordinate, which the cancel left unchanged.
    map->layoutIfNeeded();
    EXPECT_FALSE(view->isLifted());
    EXPECT_NEAR(view->center().x, 160, 1e-9);
    EXPECT_EQ(pin->coordinate(), kShanghai);

    // Lifted where it was picked up: dropped in its place, neither a tap nor a selection.
    finger.down(at);
    // Holding for exactly kLiftDelay is enough to lift.
    advance(platform::MapAnnotationView::kLiftDelay);
    // Lifting without a move still drops, at the pin's own coordinate.
    finger.up();
    ASSERT_EQ(delegate->drops.size(), 1u);
    EXPECT_NEAR(delegate->drops[0].latitude, kShanghai.latitude, 1e-9);
    EXPECT_NEAR(delegate->drops[0].longitude, kShanghai.longitude, 1e-9);
    EXPECT_TRUE(delegate->taps.empty());
    EXPECT_FALSE(view->isSelected());
}

TEST_F(MapViewTest, ASelectedAnnotationsCalloutIsBroughtInsideTheMap) {
    struct Case {
        const char* where;
        kit::Point at;
        bool moves;
    };
    // The views are 20 x 20 with a 160 x 30 callout above them.
    const Case cases[] = {{"in the open", {160, 250}, false},
                          {"at the left edge", {12, 200}, true},
                          {"in the top left corner", {4, 4}, true},
                          {"at the right edge", {315, 380}, true},
                          {"off the map below", {160, 420}, true}};
    for (const auto& [where, at, moves] : cases) {
        SCOPED_TRACE(where);
        // A case that moves the map would shift the next case's place, so the centre is reset
        // first.
        map->setCenterCoordinate(kShanghai);
        // The pin goes at the place currently under the case's point.
        const LocationCoordinate place = map->coordinateForPoint(at);
        auto pin = std::make_shared<platform::PointAnnotation>(place);
        pin->setTitle("一个很长很长的地址");
        map->addAnnotation(pin);
        map->layoutIfNeeded();
        const auto view = map->viewForAnnotation(*pin);
        map->selectAnnotation(pin, true);
        ASSERT_TRUE(view->isSelected());
        // The callout is the view's only subview while it is selected.
        ASSERT_EQ(view->subviews().size(), 1u);

        // The callout's frame is in the view's coordinates; offsetting by the view's origin puts
        // it in the map's.
        const kit::Rect callout = view->subviews()[0]->frame().offsetBy(view->frame().x, view->frame().y);
        EXPECT_GE(callout.minX(), 0);
        EXPECT_GE(callout.minY(), 0);
        EXPECT_LE(callout.maxX(), map->bounds().width);
        // Only the view's bottom is held against the map's height, because the callout stands
        // above it.
        EXPECT_LE(view->frame().maxY(), map->bounds().height);
        // The map is recentred only when the view or its callout would reach past an edge.
        EXPECT_EQ(map->centerCoordinate() != kShanghai, moves);
        EXPECT_EQ(pin->coordinate(), place) << "the map moves, not the annotation";
        const kit::Point point = map->pointForCoordinate(place);
        // The view follows the recentred map to its annotation's new point.
        EXPECT_NEAR(view->center().x, point.x, 1e-6);
        EXPECT_NEAR(view->center().y, point.y, 1e-6);
        // Removed, so each case's view is the only one shown.
        map->removeAnnotation(pin);
    }
}

TEST_F(MapViewTest, RemovedViewsWaitForReuseAndAnnotationsAreNotAddedTwice) {
    auto first = std::make_shared<platform::PointAnnotation>(kShanghai);
    map->addAnnotation(first);
    // The second add of the same annotation is ignored.
    map->addAnnotation(first);
    EXPECT_EQ(map->annotations().size(), 1u);
    const auto view = map->viewForAnnotation(*first);
    map->removeAnnotation(first);
    // A removed view leaves the map and waits in the reuse queue.
    EXPECT_EQ(view->superview(), nullptr);

    auto second = std::make_shared<platform::PointAnnotation>(LocationCoordinate{31.24, 121.48});
    map->addAnnotation(second);
    // The second annotation's view comes from the queue, so the delegate made only one.
    EXPECT_EQ(delegate->made, 1);
    EXPECT_EQ(map->viewForAnnotation(*second), view);
    EXPECT_EQ(view->annotation(), second);
}

TEST_F(MapViewTest, DescribesCentreZoomOverlaysAndAnnotations) {
    map->setZoomLevel(15.2);
    // A 300 m circle around kShanghai.
    map->addOverlay(std::make_shared<platform::MapCircle>(kShanghai, 300));
    map->addOverlay(std::make_shared<platform::MapPolyline>(
        std::vector<LocationCoordinate>{kShanghai, {31.24, 121.48}, {31.25, 121.49}}));
    auto pin = std::make_shared<platform::PointAnnotation>(kShanghai);
    pin->setTitle("人民广场");
    map->addAnnotation(pin);
    // Overlays are described in the order they were added; annotations are not part of the map's
    // description.
    EXPECT_EQ(map->describe(), "MapView (0,100,320,400) centre 31.2304,121.4737 zoom 15.2 "
                               "[circle 31.2304,121.4737 r=300] [polyline 3 points]");
    map->layoutIfNeeded();
    // The frame is the 20 x 20 view centred on the map's centre, 160,200.
    EXPECT_EQ(map->viewForAnnotation(*pin)->describe(),
              "AnnotationView (150,190,20,20) \"人民广场\" 31.2304,121.4737");
    // Zoom levels past the limits are clamped, not rejected.
    map->setZoomLevel(25);
    EXPECT_EQ(map->zoomLevel(), platform::MapView::kMaximumZoomLevel);
    map->setZoomLevel(0.5);
    EXPECT_EQ(map->zoomLevel(), platform::MapView::kMinimumZoomLevel);
}

} // namespace
