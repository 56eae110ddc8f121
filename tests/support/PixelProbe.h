#pragma once

#include "kit/Geometry.h"
#include "kit/Image.h"

namespace support {

// Reading rendered snapshots. Rectangles are in points; the image's scale maps them to pixels.

// Pixels in the rectangle whose colour differs from the background by more than a faint shade.
int inkPixels(const kit::Image& image, kit::Rect points, kit::Color background);
// The smallest rectangle (in points) holding every ink pixel of the area; empty when there is none.
kit::Rect inkBounds(const kit::Image& image, kit::Rect points, kit::Color background);
// The colour at a point.
kit::Color colorAt(const kit::Image& image, kit::Point point);
// Colours closer than the tolerance in every channel (alpha included).
bool near(kit::Color a, kit::Color b, double tolerance = 0.03);

// A picture of that size in points, clear but for an opaque right half.
kit::ImagePtr inkedOnTheRight(kit::Size size);

} // namespace support
