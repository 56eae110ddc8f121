#pragma once

#include "platform/LocationCoordinate.h"
#include "platform/MapOverlay.h"

namespace platform {

// A circle on the ground: a centre and a radius in metres.
class MapCircle : public MapOverlay {
public:
    MapCircle(LocationCoordinate center, double radius) : m_center(center), m_radius(radius) {}

    const LocationCoordinate& center() const { return m_center; }
    double radius() const { return m_radius; }
    std::string describe() const override;

private:
    LocationCoordinate m_center;
    double m_radius;
};

} // namespace platform
