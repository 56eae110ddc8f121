#pragma once

#include "kit/Geometry.h"

#include <cstdint>
#include <vector>

namespace kit {

class View;

// The ink of the pictures a view draws itself: an image view's image and the frames it cycles through, a
// button's background and image, drawn as the renderer draws them. A clear part of a picture (a
// transparent button image laid over a title) leaves what lies under it in sight. Drawn once over an
// area of the view, then asked about parts of it.
class PictureInk {
public:
    // Draws the view's pictures over `area`, in the view's drawing coordinates (origin at its top left), at
    // ShownBox::kPixelsPerPoint, with fewer pixels a point for an area larger than a screen: the cost is
    // one drawing of at most about a screen's pixels, however large the view or its pictures.
    PictureInk(const View& view, Rect area);

    // Whether the view draws a picture of its own: an image view's image or animation frames, a button's
    // background or image.
    static bool drawsPicture(const View& view);

    // The box around the points of `part` (same coordinates) where the pictures are at least `alpha`
    // opaque; empty when they leave it clear, outside the area, or the view draws no picture. All of the
    // part inside the area when a picture cannot be drawn: the renderer marks the view with a plate.
    Rect within(Rect part, double alpha) const;

private:
    Rect m_area;
    double m_scale = 0;
    int m_width = 0;
    int m_height = 0;
    // One byte a pixel, rows top to bottom; empty when the view draws no picture.
    std::vector<std::uint8_t> m_alpha;
    bool m_plate = false;
};

} // namespace kit
