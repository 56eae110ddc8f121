#pragma once

#include "kit/Image.h"

#include <string>

// How a head image travels to the server through the gateway: as a small JPEG (quality 0.1) in plain
// Base64 text, which the gateway form-encodes with the other values.
class HeadImagePayload {
public:
    static constexpr double kJpegQuality = 0.1;

    static std::string text(const kit::Image& image);
};
