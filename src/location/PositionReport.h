#pragma once

#include "kit/Json.h"
#include "platform/LocationCoordinate.h"

#include <optional>
#include <string>

// One position fix of the watch as the server reports it, in a request's reply "obj" and in the extras of
// push "01": "locationaddress", "createdatetime", "locationtype" (1 a satellite fix, else a network fix),
// "gdlatitude", "gdlongitude" and the battery level "dl" in percent.
struct PositionReport {
    std::string locationaddress;
    std::string createdatetime;
    std::string howObtained;
    platform::LocationCoordinate coordinate;
    double dl = 0;

    // Only a report with numeric, in-range coordinates is a position.
    static std::optional<PositionReport> read(const kit::Json& report);
    // "采用卫星定位" when the integer value of the location type is 1, else "采用网络定位".
    static std::string describeLocationType(const kit::Json& locationtype);
    // "定位时间:<time>(<how obtained>)": the label and what it tells, the part a cut keeps.
    static constexpr const char* kTimeLineLabel = "定位时间:";
    std::string timeLine() const { return kTimeLineLabel + timeAndWay(); }
    std::string timeAndWay() const;
};
