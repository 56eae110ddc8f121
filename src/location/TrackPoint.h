#pragma once

#include "kit/Json.h"
#include "platform/LocationCoordinate.h"

#include <optional>
#include <string>

// One fix of the day track as the server lists it: "latitude", "longitude", "locationaddress",
// "createdatetime" and "locationtype" (1 a satellite fix, else a network fix).
struct TrackPoint {
    platform::LocationCoordinate coordinate;
    std::string locationaddress;
    std::string createdatetime;
    std::string howObtained;

    // Only a row with numeric, in-range coordinates is a point.
    static std::optional<TrackPoint> read(const kit::Json& row);
    // "<time>   (<how obtained>)"
    std::string subtitle() const;
};
