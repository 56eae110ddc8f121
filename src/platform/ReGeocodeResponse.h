#pragma once

#include "platform/ReGeocodeRequest.h"

#include <optional>
#include <string>

namespace platform {

// What reverse geocoding found for a place.
struct ReGeocode {
    std::string formattedAddress;
};

// The answer to a reverse-geocoding request, carrying the request it answers.
struct ReGeocodeResponse {
    ReGeocodeRequest request;
    std::optional<ReGeocode> regeocode;
};

} // namespace platform
