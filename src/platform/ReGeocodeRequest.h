#pragma once

#include "platform/LocationCoordinate.h"

namespace platform {

// A reverse-geocoding question: the address of a place, looked for within `radius` metres of it.
struct ReGeocodeRequest {
    LocationCoordinate location;
    double radius = 1000;
    // Ask for the extended result (roads, points of interest); the address is the same either way.
    bool requireExtension = false;
};

} // namespace platform
