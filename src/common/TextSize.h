#pragma once

#include "kit/Font.h"
#include "kit/Geometry.h"

#include <string>

// Measuring texts for layouts that size their views to the text (chat bubbles).
struct TextSize {
    // The size the text takes in the font, wrapped to the maximum width and no taller than the maximum
    // height; a side of 0 or less is not limited.
    static kit::Size sizeWithFont(const std::string& text, const kit::Font& font, kit::Size maxSize);
};
