/*
 * Turns each touch the window delivers into a notification, and reads it back again. touchData
 * writes an event as JSON, with a phase name and two points. touchEvent reads that same shape back
 * from a notification's user info. Both use one phase table, which keeps the names in step.
 * sendEvent posts the notification before it delivers the touch.
 */
#include "common/CustomWindow.h"

#include "kit/Runtime.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Both directions search this table. A phase that is not listed gets an empty name from touchData,
// and touchEvent then rejects it.
constexpr std::array<std::pair<kit::TouchEvent::Phase, std::string_view>, 4> kPhaseNames{{
    {kit::TouchEvent::Phase::Began, "began"},
    {kit::TouchEvent::Phase::Moved, "moved"},
    {kit::TouchEvent::Phase::Ended, "ended"},
    {kit::TouchEvent::Phase::Cancelled, "cancelled"},
}};

kit::Json pointData(kit::Point point) {
    return {{"x", point.x}, {"y", point.y}};
}

// Both coordinates must be present and numeric. Anything else gives nothing rather than a zero
// point.
std::optional<kit::Point> pointFrom(const kit::Json& data) {
    if (!data.is_object() || !data.contains("x") || !data.contains("y") || !data["x"].is_number() ||
        !data["y"].is_number())
        return std::nullopt;
    return kit::Point{data["x"].get<double>(), data["y"].get<double>()};
}

} // namespace

void CustomWindow::sendEvent(const kit::TouchEvent& event) {
    // The post comes before the base class delivers the event.
    kit::Runtime::current().notificationCenter().post(kScreenTouch, nullptr, {{"data", touchData(event)}});
    kit::Window::sendEvent(event);
}

kit::Json CustomWindow::touchData(const kit::TouchEvent& event) {
    std::string_view phase;
    // There is no break, but each phase is listed once, so at most one name matches.
    for (const auto& [value, name] : kPhaseNames)
        if (value == event.phase)
            phase = name;
    return {{"phase", phase},
            {"location", pointData(event.location)},
            {"previousLocation", pointData(event.previousLocation)}};
}

std::optional<kit::TouchEvent> CustomWindow::touchEvent(const kit::Notification& notification) {
    if (!notification.userInfo.is_object() || !notification.userInfo.contains("data"))
        return std::nullopt;
    const kit::Json& data = notification.userInfo["data"];
    if (!data.is_object() || !data.contains("phase") || !data["phase"].is_string())
        return std::nullopt;
    kit::TouchEvent event;
    const auto phase = data["phase"].get<std::string>();
    const auto known = std::find_if(kPhaseNames.begin(), kPhaseNames.end(),
                                    [&](const auto& entry) { return entry.second == phase; });
    // A missing key gives the null default, which pointFrom rejects.
    const auto location = pointFrom(data.value("location", kit::Json()));
    const auto previous = pointFrom(data.value("previousLocation", kit::Json()));
    // All three parts must read back: phase "moved" with no "previousLocation" gives nothing.
    if (known == kPhaseNames.end() || !location || !previous)
        return std::nullopt;
    event.phase = known->first;
    event.location = *location;
    event.previousLocation = *previous;
    return event;
}
