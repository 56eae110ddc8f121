#pragma once

#include "platform/LocationCoordinate.h"
#include "platform/MapOverlay.h"

#include <vector>

namespace platform {

// A line through coordinates in order; fewer than two points draw nothing.
class MapPolyline : public MapOverlay {
public:
    explicit MapPolyline(std::vector<LocationCoordinate> coordinates)
        : m_coordinates(std::move(coordinates)) {}

    const std::vector<LocationCoordinate>& coordinates() const { return m_coordinates; }
    std::string describe() const override;

private:
    std::vector<LocationCoordinate> m_coordinates;
};

} // namespace platform
