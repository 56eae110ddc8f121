#include "common/ColorHex.h"

// Bytes are taken from highest to lowest as red, green, blue and alpha: 0xFF000080 gives red 1,
// green and blue 0, and alpha 128/255, about 0.5.
kit::Color ColorHex::mm_colorWithHex(std::uint32_t hex) {
    auto byte = [hex](int shift) { return ((hex >> shift) & 0xFFu) / 255.0; };
    return {byte(24), byte(16), byte(8), byte(0)};
}
