#pragma once

#include "kit/Image.h"

#include <cairo.h>
#include <qrencode.h>
#include <string>

namespace platform {

// Draws a text as a QR code image with libqrencode: the smallest version that holds the text, error
// correction L, 8-bit mode hint, case sensitive. Black modules on a transparent background, with a
// quiet zone of three modules on every side.
class QRCodeGenerator {
public:
    // An image of size × size pixels (the size truncated to whole pixels, scale 1); nullptr for an empty
    // text, a size below one pixel or a text the library cannot encode.
    static kit::ImagePtr qrImageForString(const std::string& text, double size);
    // Fills the dark modules of `code` into `context`, whose user space is `size` units wide, row 0 at
    // the top.
    static void drawQRCode(const QRcode& code, cairo_t* context, double size);

    static constexpr int kQuietZoneModules = 3;
};

} // namespace platform
