/*
 * Describes a polyline by its point count, singular only for exactly one: "polyline 1 point",
 * "polyline 3 points".
 */
#include "platform/MapPolyline.h"

namespace platform {

std::string MapPolyline::describe() const {
    const std::size_t count = m_coordinates.size();
    return "polyline " + std::to_string(count) + (count == 1 ? " point" : " points");
}

} // namespace platform
