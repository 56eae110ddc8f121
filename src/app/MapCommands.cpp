/*
 * Drives the frontmost map on screen from shell commands and hands the map kit's services their
 * answers. map finds the frontmost map, reads an action and its arguments, and then taps a place's
 * point, taps an annotation's view, or carries a draggable pin; before each touch it checks that a
 * finger there lands on its target, then acts through the window and prints the lines the finger
 * returns. Each branch calls command.end() before it touches anything, so a malformed command
 * fails without a touch. locate and geocode make no touch: they give the shared location service a
 * fix or a failure, or give the gazetteer an address.
 */
#include "app/MapCommands.h"

#include "app/Finger.h"
#include "app/ScreenOutline.h"
#include "app/Settling.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "kit/TouchDelivery.h"
#include "kit/Window.h"
#include "platform/Gazetteer.h"
#include "platform/LocationService.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// A finger carrying a pin moves a step every 1/60 s.
constexpr double kStepSeconds = 1.0 / 60;
// How far from the place, in points, a dropped pin may stand: less than any finger can tell.
constexpr double kDropTolerance = 0.5;

// Walks the tree depth first, a view before its subviews, so maps come out in the order the tree
// lists them; a hidden view, or one at alpha 0.01 or less, cuts off its whole subtree, since
// nothing under it shows.
void collectMaps(const kit::ViewPtr& view, std::vector<std::shared_ptr<platform::MapView>>& maps) {
    if (view->isHidden() || view->alpha() <= 0.01)
        return;
    if (auto map = std::dynamic_pointer_cast<platform::MapView>(view))
        maps.push_back(map);
    for (const auto& subview : view->subviews())
        collectMaps(subview, maps);
}

// The map drawn last, in front of any other.
std::shared_ptr<platform::MapView> frontmostMap() {
    std::vector<std::shared_ptr<platform::MapView>> maps;
    // ScreenOutline::roots lists the trees backmost first, so the last map collected belongs to
    // the frontmost tree.
    for (const auto& root : ScreenOutline::roots())
        collectMaps(root, maps);
    if (maps.empty())
        throw ShellError("no map is on screen");
    return maps.back();
}

// Latitude is read before longitude, which is also their order on the command line; an invalid
// pair throws before any map is touched.
platform::LocationCoordinate coordinate(ShellCommand& command) {
    const double latitude = command.number("a latitude");
    const double longitude = command.number("a longitude");
    const platform::LocationCoordinate place{latitude, longitude};
    if (!place.isValid())
        throw ShellError(place.describe() + " is no place on the earth");
    return place;
}

// The shell counts from 1 and annotations from 0: number 3 on a map with 5 annotations picks
// annotations[2]; 0 or 6 throws, and the message gives the count.
std::shared_ptr<platform::MapAnnotationView> annotationView(platform::MapView& map, ShellCommand& command) {
    const int number = command.index("an annotation number (from 1)");
    const auto& annotations = map.annotations();
    if (number < 1 || static_cast<std::size_t>(number) > annotations.size())
        throw ShellError(map.describe() + " has " + std::to_string(annotations.size()) +
                         " annotations, not " + std::to_string(number));
    return map.viewForAnnotation(*annotations[number - 1]);
}

void printLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        out << line << "\n";
}

// Where a finger goes down on the view through its window: the middle of what shows of it, where the finger
// lands on it and on nothing in front of it.
std::pair<kit::Window*, kit::Point> aimAt(kit::View& view) {
    // TouchReach::aim gives the window and a point in window coordinates; landsOn checks that a
    // hit test there reaches this view, so when a view in front blocks it the error names what the
    // finger would meet instead of tapping it.
    const auto [window, at] = TouchReach::aim(view);
    if (!kit::TouchDelivery::landsOn(*window, at, view)) {
        const kit::View* landing = kit::TouchDelivery::landingView(*window, at);
        throw ShellError("a finger on the middle of " + view.describe() + " meets " +
                         (landing ? landing->describe() : std::string("nothing")));
    }
    return {window, at};
}

void tapPlace(platform::MapView& map, const platform::LocationCoordinate& place, std::ostream& out) {
    // The point is taken in the map's own space and then converted into the root view's space,
    // where visiblePart and TouchReach::inWindow work.
    const kit::Point inMap = map.pointForCoordinate(place);
    kit::View* root = map.rootView();
    const kit::Point inRoot = map.convertPoint(inMap, root);
    kit::Window* window = TouchReach::window(map);
    if (!window)
        throw ShellError(map.describe() + " is not in a window");
    // A place outside the map's visible part would be tapped on some other view or off screen, so
    // it fails before any touch.
    if (!TouchReach::visiblePart(map).contains(inRoot))
        throw ShellError(place.describe() + " lies outside what " + map.describe() + " shows");
    TouchReach::require(map, inRoot);
    const kit::Point at = TouchReach::inWindow(map, inRoot);
    // Only the map itself may take the tap: an annotation view, a subview or a control over that
    // point fails here.
    const kit::View* landing = kit::TouchDelivery::landingView(*window, at);
    if (landing != &map)
        throw ShellError("a finger at " + place.describe() + " on " + map.describe() + " meets " +
                         (landing ? landing->describe() : std::string("nothing")));
    printLines(out, Finger::tap(*window, at));
}

// A finger holds the pin until it lifts, carries it in steps to the place and lifts there.
void carryPin(platform::MapView& map, platform::MapAnnotationView& pin,
              const platform::LocationCoordinate& place, std::ostream& out) {
    if (!pin.isDraggable())
        throw ShellError(pin.describe() + " cannot be dragged");
    // The finger presses at from, the middle of what shows of the pin's view, not at the
    // annotation's coordinate point.
    const auto [window, from] = aimAt(pin);
    const kit::Point pinPoint = map.pointForCoordinate(pin.annotation()->coordinate());
    const kit::Point placePoint = map.pointForCoordinate(place);
    // The vector from the annotation's point to the place's point in map space: moving the finger
    // by it from where it pressed brings the pin's point, not the finger's point, onto the place.
    const kit::Point shift{placePoint.x - pinPoint.x, placePoint.y - pinPoint.y};
    // The pin's point goes to the place: so far moves the finger.
    if (!TouchReach::visiblePart(map).contains(map.convertPoint(placePoint, map.rootView())))
        throw ShellError(place.describe() + " lies outside what " + map.describe() +
                         " shows: no finger carries the pin there");
    // The finger stays down from press to lift; if the settling pass below throws, the handler
    // lifts it before the error propagates.
    Finger& finger = Finger::shared();
    printLines(out, finger.press(*window, from));
    try {
        // The finger holds still for the pin view's lift delay, so the view picks the pin up
        // before the first move.
        Settling::pass(kit::Seconds(platform::MapAnnotationView::kLiftDelay));
    } catch (const std::exception&) {
        finger.lift();
        throw;
    }
    // Steps no longer than the pan slop, so that every part of the way reaches the pin.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::hypot(shift.x, shift.y) / kit::TouchDelivery::kPanSlop)));
    for (int step = 1; step <= steps; ++step) {
        // part grows to exactly 1 at the last step, so the finger ends at from plus shift; for
        // example, a 50-point shift with a pan slop of 10 gives 5 steps of 10 points, and a zero
        // shift still makes 1 step.
        const double part = static_cast<double>(step) / steps;
        const auto reached = finger.move({from.x + shift.x * part, from.y + shift.y * part}, kStepSeconds);
        // Each move prints where the finger is; only what the touches reached is worth a line.
        printLines(out, {reached.begin() + 1, reached.end()});
    }
    printLines(out, finger.lift());
    // Both points are read back in map space after the lift; the half-point tolerance allows for
    // rounding between coordinates and points.
    const kit::Point ended = map.pointForCoordinate(pin.annotation()->coordinate());
    const kit::Point wanted = map.pointForCoordinate(place);
    if (std::hypot(ended.x - wanted.x, ended.y - wanted.y) > kDropTolerance)
        throw ShellError(pin.describe() + " did not end at " + place.describe());
}

} // namespace

// The frontmost map is looked up before the action word is checked, so with no map on screen even
// an unknown action reports the missing map.
void MapCommands::map(ShellCommand& command, std::ostream& out) {
    const std::string action = command.word("tap, pin or drag");
    const auto map = frontmostMap();
    if (action == "tap") {
        const auto place = coordinate(command);
        command.end();
        tapPlace(*map, place, out);
    } else if (action == "pin") {
        const auto view = annotationView(*map, command);
        command.end();
        // The pin action taps the middle of the annotation's view through the window, as a finger
        // would; it does not select the annotation directly.
        const auto [window, at] = aimAt(*view);
        printLines(out, Finger::tap(*window, at));
    } else if (action == "drag") {
        const auto view = annotationView(*map, command);
        const auto place = coordinate(command);
        command.end();
        carryPin(*map, *view, place, out);
    } else {
        throw ShellError("map takes tap, pin or drag, not " + kit::quoted(action));
    }
}

void MapCommands::locate(ShellCommand& command, std::ostream& out) {
    auto& service = platform::LocationService::shared();
    // The count is taken before supplyFix or supplyFailure hands the answer to the waiting
    // requests, so the message can say how many were answered.
    const std::size_t waiting = service.waitingCount();
    const std::string answered =
        waiting ? " and answered " + std::to_string(waiting) + " waiting request" + (waiting == 1 ? "" : "s")
                : "";
    const std::string first = command.word("fail, or a latitude");
    if (first == "fail") {
        const int code = command.index("an error code");
        command.end();
        service.supplyFailure(code);
        out << "the phone failed to locate (code " << code << ")" << answered << "\n";
        return;
    }
    // strtod has to use up the whole word: "12abc" stops at 'a' and is refused; an empty word is
    // refused explicitly, because strtod would otherwise return 0 for it.
    char* end = nullptr;
    const double latitude = std::strtod(first.c_str(), &end);
    if (first.empty() || end != first.c_str() + first.size())
        throw ShellError("locate needs a latitude or fail, not " + kit::quoted(first));
    const platform::LocationCoordinate place{latitude, command.number("a longitude")};
    if (!place.isValid())
        throw ShellError(place.describe() + " is no place on the earth");
    // The address is optional and is read only when more words follow the longitude.
    std::optional<std::string> address;
    if (!command.atEnd())
        address = command.text("an address");
    command.end();
    service.supplyFix(place, address);
    out << "the phone is at " << place.describe() << (address ? " " + kit::quoted(*address) : "") << answered
        << "\n";
}

void MapCommands::geocode(ShellCommand& command, std::ostream& out) {
    const auto place = coordinate(command);
    std::string address = command.text("an address");
    command.end();
    // The geocoder keeps the address from now on; the command does not check whether the place
    // already had one.
    platform::Gazetteer::shared().add(place, address);
    out << "the geocoder knows " << place.describe() << " as " << kit::quoted(address) << "\n";
}
