#pragma once

#include "kit/Geometry.h"

#include <cstdint>

// Colours given as one packed number, as the design sheets write them.
struct ColorHex {
    // 0xRRGGBBAA: each byte divided by 255.
    static kit::Color mm_colorWithHex(std::uint32_t hex);
};
