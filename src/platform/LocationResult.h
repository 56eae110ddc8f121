#pragma once

#include "platform/LocationCoordinate.h"
#include "platform/ReGeocodeResponse.h"

#include <optional>
#include <string>

namespace platform {

// Why the location service could not locate.
struct LocationError {
    int code = 0;
    std::string description;
};

// What one location request ends with: the phone's position and its address when found, or an error.
struct LocationResult {
    std::optional<LocationCoordinate> location;
    std::optional<ReGeocode> regeocode;
    std::optional<LocationError> error;
};

} // namespace platform
