/*
 * Validates, parses, formats and measures coordinates in decimal degrees. fromText splits the text
 * at the first comma and reads each side through readNumber, which rejects trailing text. It keeps
 * the pair only when isValid holds. describe prints each number through sixDecimals. distanceTo
 * applies the haversine formula on the same sphere radius that MapProjection uses.
 */
#include "platform/LocationCoordinate.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace platform {

namespace {

// The sphere the map's projection uses, so distances and drawn radii agree.
constexpr double kEarthRadius = 6378137;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

std::optional<double> readNumber(const std::string& text) {
    std::size_t start = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    // Empty or all-blank text holds no number.
    if (start == std::string::npos)
        return std::nullopt;
    const std::string trimmed = text.substr(start, end - start + 1);
    try {
        std::size_t used = 0;
        // stod throws when there are no digits or the value is out of range. Comparing `used` with
        // the trimmed length rejects partial reads such as "12abc".
        const double value = std::stod(trimmed, &used);
        if (used != trimmed.size())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string sixDecimals(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    // Example: 31.230400 becomes "31.2304", and 5.000000 becomes "5." before the dot goes. A tiny
    // negative such as -0.0000001 prints "-0.000000", trims to "-0" and is returned as "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace

bool LocationCoordinate::isValid() const {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
           std::abs(longitude) <= 180;
}

double LocationCoordinate::distanceTo(const LocationCoordinate& other) const {
    const double dLat = radians(other.latitude - latitude);
    const double dLon = radians(other.longitude - longitude);
    const double a = std::pow(std::sin(dLat / 2), 2) + std::cos(radians(latitude)) *
                                                           std::cos(radians(other.latitude)) *
                                                           std::pow(std::sin(dLon / 2), 2);
    // Rounding can push sqrt(a) slightly above 1 for nearly antipodal points, and asin would then
    // give NaN; the min keeps it at 1, which gives half the circumference.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

std::string LocationCoordinate::describe() const {
    return sixDecimals(latitude) + "," + sixDecimals(longitude);
}

std::optional<LocationCoordinate> LocationCoordinate::fromText(const std::string& text) {
    // Only the first comma splits. In "1,2,3" the longitude side is "2,3", which readNumber
    // rejects.
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto latitude = readNumber(text.substr(0, comma));
    const auto longitude = readNumber(text.substr(comma + 1));
    if (!latitude || !longitude)
        return std::nullopt;
    const LocationCoordinate coordinate{*latitude, *longitude};
    if (!coordinate.isValid())
        return std::nullopt;
    return coordinate;
}

} // namespace platform
