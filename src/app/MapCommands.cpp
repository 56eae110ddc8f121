#include "app/MapCommands.h"

#include "app/ScreenOutline.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "platform/Gazetteer.h"
#include "platform/LocationService.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapView.h"
#include "platform/PointAnnotation.h"

#include <cstdlib>
#include <optional>

namespace {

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
    for (const auto& root : ScreenOutline::roots())
        collectMaps(root, maps);
    if (maps.empty())
        throw ShellError("no map is on screen");
    return maps.back();
}

platform::LocationCoordinate coordinate(ShellCommand& command) {
    const double latitude = command.number("a latitude");
    const double longitude = command.number("a longitude");
    const platform::LocationCoordinate place{latitude, longitude};
    if (!place.isValid())
        throw ShellError(place.describe() + " is no place on the earth");
    return place;
}

std::shared_ptr<platform::MapAnnotationView> annotationView(platform::MapView& map, ShellCommand& command) {
    const int number = command.index("an annotation number (from 1)");
    const auto& annotations = map.annotations();
    if (number < 1 || static_cast<std::size_t>(number) > annotations.size())
        throw ShellError(map.describe() + " has " + std::to_string(annotations.size()) +
                         " annotations, not " + std::to_string(number));
    return map.viewForAnnotation(*annotations[number - 1]);
}

} // namespace

void MapCommands::map(ShellCommand& command, std::ostream& out) {
    const std::string action = command.word("tap, pin or drag");
    const auto map = frontmostMap();
    if (action == "tap") {
        const auto place = coordinate(command);
        command.end();
        TouchReach::require(*map);
        map->singleTap(place);
        out << "tapped the map at " << place.describe() << "\n";
    } else if (action == "pin") {
        const auto view = annotationView(*map, command);
        command.end();
        map->tapAnnotationView(*view);
        out << "tapped " << view->describe() << "\n";
    } else if (action == "drag") {
        const auto view = annotationView(*map, command);
        const auto place = coordinate(command);
        command.end();
        if (!view->isDraggable())
            throw ShellError(view->describe() + " cannot be dragged");
        map->dragAnnotationView(*view, place);
        out << "dropped " << view->describe() << "\n";
    } else {
        throw ShellError("map takes tap, pin or drag, not " + kit::quoted(action));
    }
}

void MapCommands::locate(ShellCommand& command, std::ostream& out) {
    auto& service = platform::LocationService::shared();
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
    char* end = nullptr;
    const double latitude = std::strtod(first.c_str(), &end);
    if (first.empty() || end != first.c_str() + first.size())
        throw ShellError("locate needs a latitude or fail, not " + kit::quoted(first));
    const platform::LocationCoordinate place{latitude, command.number("a longitude")};
    if (!place.isValid())
        throw ShellError(place.describe() + " is no place on the earth");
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
    platform::Gazetteer::shared().add(place, address);
    out << "the geocoder knows " << place.describe() << " as " << kit::quoted(address) << "\n";
}
