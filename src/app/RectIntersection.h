#pragma once

#include "kit/Geometry.h"

#include <algorithm>

// The part two rectangles share: empty (no width or no height) when they do not meet.
inline kit::Rect intersection(const kit::Rect& a, const kit::Rect& b) {
    const double x = std::max(a.minX(), b.minX());
    const double y = std::max(a.minY(), b.minY());
    return {x, y, std::max(0.0, std::min(a.maxX(), b.maxX()) - x),
            std::max(0.0, std::min(a.maxY(), b.maxY()) - y)};
}
