#pragma once

#include "kit/Image.h"

// Plain-colour images that stretch to any size (backgrounds of buttons and bars).
struct ColorImage {
    // A 4 x 4 image of the colour, stretchable.
    static kit::ImagePtr mm_imageWithColor(kit::Color color);
    // An image of that size (scale 1) filled with the colour, stretchable.
    static kit::ImagePtr mm_imageWithColor(kit::Color color, kit::Size size);
    // The image made resizable around its middle: every cap is half of (its whole side − 1).
    static kit::ImagePtr mm_stretched(const kit::Image& image);
};
