/*
 * Converts between coordinates and points on a spherical Mercator world whose side doubles with
 * each zoom level. worldPoint and coordinate undo each other for latitudes within
 * kMaximumLatitude, beyond which worldPoint clamps. pointsPerMetre gives the map's scale at a
 * latitude for the same world size.
 */
#include "platform/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kEarthRadius = 6378137;
constexpr double kPi = std::numbers::pi;

} // namespace

double MapProjection::worldSize(double zoomLevel) {
    // exp2 also takes fractional zoom levels, so sizes grow smoothly; zoom 1 is twice as wide as
    // zoom 0.
    return kTileSize * std::exp2(zoomLevel);
}

kit::Point MapProjection::worldPoint(const LocationCoordinate& coordinate, double zoomLevel) {
    const double size = worldSize(zoomLevel);
    // Clamping keeps tan and the log finite near the poles.
    const double latitude = std::clamp(coordinate.latitude, -kMaximumLatitude, kMaximumLatitude) * kPi / 180;
    const double x = (coordinate.longitude + 180) / 360 * size;
    // Longitude -180 maps to x 0 and 180 to the full size. The equator maps to half the size, and
    // y shrinks toward the north.
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / kPi) / 2 * size;
    return {x, y};
}

LocationCoordinate MapProjection::coordinate(kit::Point worldPoint, double zoomLevel) {
    const double size = worldSize(zoomLevel);
    const double longitude = worldPoint.x / size * 360 - 180;
    // The inverse Mercator step: y 0 gives n = pi and about 85.05 degrees north, while y at half
    // the size gives the equator.
    const double n = kPi * (1 - 2 * worldPoint.y / size);
    const double latitude = std::atan(std::sinh(n)) * 180 / kPi;
    return {latitude, longitude};
}

double MapProjection::pointsPerMetre(double latitude, double zoomLevel) {
    const double clamped = std::clamp(latitude, -kMaximumLatitude, kMaximumLatitude) * kPi / 180;
    // The length in metres of the parallel at that latitude; the world's width divided by it gives
    // points per metre.
    const double metresAround = 2 * kPi * kEarthRadius * std::cos(clamped);
    return worldSize(zoomLevel) / metresAround;
}

} // namespace platform
