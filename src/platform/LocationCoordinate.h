#pragma once

#include <optional>
#include <string>

namespace platform {

// A place on the earth in decimal degrees, as the location service and the map kit hand it around.
struct LocationCoordinate {
    double latitude = 0;
    double longitude = 0;

    // Finite, latitude within ±90 and longitude within ±180.
    bool isValid() const;
    // Great-circle distance in metres.
    double distanceTo(const LocationCoordinate& other) const;
    // "31.2304,121.4737": up to six decimals, trailing zeros trimmed.
    std::string describe() const;
    // "LAT,LON" (blanks allowed around either number); nullopt unless both read whole and valid.
    static std::optional<LocationCoordinate> fromText(const std::string& text);

    bool operator==(const LocationCoordinate&) const = default;
};

} // namespace platform
