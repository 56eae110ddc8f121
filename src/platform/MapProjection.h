#pragma once

#include "kit/Geometry.h"
#include "platform/LocationCoordinate.h"

namespace platform {

// Web Mercator on 256-point tiles: at zoom level z the world is 256 · 2^z points square, x growing east
// from longitude −180 and y growing south from the northern edge (latitude ≈ 85.0511).
class MapProjection {
public:
    static constexpr double kTileSize = 256;
    static constexpr double kMaximumLatitude = 85.05112878;

    static double worldSize(double zoomLevel);
    // Latitudes beyond the projection's edge are clamped to it.
    static kit::Point worldPoint(const LocationCoordinate& coordinate, double zoomLevel);
    static LocationCoordinate coordinate(kit::Point worldPoint, double zoomLevel);
    // How many points one metre on the ground takes at that latitude.
    static double pointsPerMetre(double latitude, double zoomLevel);
};

} // namespace platform
