#pragma once

#include "kit/Geometry.h"
#include "platform/LocationCoordinate.h"
#include "platform/MapTileKey.h"

#include <vector>

namespace platform {

// The tiles that cover a map's region: those of the zoom level at or below the map's, scaled up to it,
// and where each stands in the map's own coordinates. The map asks for these tiles and draws them.
class MapTileGrid {
public:
    MapTileGrid(const LocationCoordinate& centre, double zoomLevel, kit::Size size);

    // Row by row from the north-west; none for an empty region.
    const std::vector<MapTileKey>& tiles() const { return m_tiles; }
    kit::Rect frameOf(const MapTileKey& tile) const;

private:
    double m_tileSize = 0;
    kit::Point m_origin;
    std::vector<MapTileKey> m_tiles;
};

} // namespace platform
