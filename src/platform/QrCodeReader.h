#pragma once

#include "kit/Image.h"

#include <string>
#include <vector>

namespace platform {

// Reads the QR codes in a still frame with zxing-cpp. The frame is first laid on white, so that a code
// drawn on a transparent background (the binding card's) reads as dark on light.
class QrCodeReader {
public:
    // The text of every QR code found, in the order the library reports them; none for a frame without
    // a readable code. Texts without a character-set mark are read as UTF-8.
    static std::vector<std::string> read(const kit::Image& frame);
};

} // namespace platform
