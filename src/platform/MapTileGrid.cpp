/*
 * Works out which tiles of the whole zoom level below the map's zoom cover a map of a given size
 * around a centre, and where each tile lands in the map's own points. The tile edge is scaled to
 * the fractional zoom. For example, zoom 3.5 uses level-3 tiles of 256·√2 ≈ 362.04 points.
 */
#include "platform/MapTileGrid.h"

#include "platform/MapProjection.h"

#include <algorithm>
#include <cmath>

namespace platform {

MapTileGrid::MapTileGrid(const LocationCoordinate& centre, double zoomLevel, kit::Size size) {
    // An empty size or a non-finite zoom leaves no tiles.
    if (size.width <= 0 || size.height <= 0 || !std::isfinite(zoomLevel))
        return;
    const int level = static_cast<int>(std::floor(zoomLevel));
    m_tileSize = MapProjection::kTileSize * std::exp2(zoomLevel - level);
    const kit::Point middle = MapProjection::worldPoint(centre, zoomLevel);
    // The top-left corner of the map in world points at the map's own zoom; tile columns and rows
    // are counted from it.
    m_origin = {middle.x - size.width / 2, middle.y - size.height / 2};
    const long long count = 1LL << level;
    // Indices are clamped to the level's 0…2^level−1 range. Example: origin x 1000 and width 400
    // with 362.04-point tiles give columns floor(1000/362.04) = 2 through floor(1400/362.04) = 3.
    const auto first = [&](double from) {
        return std::max(0LL, static_cast<long long>(std::floor(from / m_tileSize)));
    };
    const auto last = [&](double to) {
        return std::min(count - 1, static_cast<long long>(std::floor(to / m_tileSize)));
    };
    for (long long y = first(m_origin.y); y <= last(m_origin.y + size.height); ++y)
        for (long long x = first(m_origin.x); x <= last(m_origin.x + size.width); ++x)
            m_tiles.push_back({level, static_cast<int>(x), static_cast<int>(y)});
}

kit::Rect MapTileGrid::frameOf(const MapTileKey& tile) const {
    // The tile's world position minus the map's origin, so a tile partly west of the map gets a
    // negative x.
    return {tile.x * m_tileSize - m_origin.x, tile.y * m_tileSize - m_origin.y, m_tileSize, m_tileSize};
}

} // namespace platform
