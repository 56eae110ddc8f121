/*
 * Turns a text into a square QR code image. The text is encoded by libqrencode, and each dark
 * module is filled as a black square on a cairo surface of the requested size. The surface then
 * becomes the image. qrImageForString owns both the encoded code and the cairo context, and it
 * flushes the surface before converting it.
 */
#include "platform/QRCodeGenerator.h"

#include "kit/ImageSurface.h"
#include "kit/Log.h"

#include <memory>

namespace platform {

kit::ImagePtr QRCodeGenerator::qrImageForString(const std::string& text, double size) {
    // The size is truncated, so 0.9 gives 0 pixels and no image, and 120.7 gives a 120 × 120
    // image.
    const int pixels = static_cast<int>(size);
    if (text.empty() || pixels < 1)
        return nullptr;
    // Version 0 lets the library choose the smallest version that fits. The unique_ptr frees the
    // code on every return path.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code) {
        kit::log("QRCodeGenerator: cannot encode a text of " + std::to_string(text.size()) + " bytes");
        return nullptr;
    }
    kit::ImageSurface surface(pixels, pixels);
    cairo_t* context = cairo_create(surface.get());
    drawQRCode(*code, context, pixels);
    cairo_destroy(context);
    // Flushed so that the drawing has reached the surface's pixels before they are copied into the
    // image.
    cairo_surface_flush(surface.get());
    return surface.toImage(1);
}

void QRCodeGenerator::drawQRCode(const QRcode& code, cairo_t* context, double size) {
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    // Module side in user units, with the quiet zone on both sides: a 21-module code at 120 units
    // gives 120 / (21 + 6) ≈ 4.44.
    const auto module = static_cast<float>(size / (code.width + 2 * kQuietZoneModules));
    for (int row = 0; row < code.width; ++row) {
        for (int column = 0; column < code.width; ++column) {
            // libqrencode marks a dark module by the low bit of its byte; the other bits are not
            // looked at.
            if ((code.data[row * code.width + column] & 1) == 0)
                continue;
            cairo_rectangle(context, (column + kQuietZoneModules) * module,
                            (row + kQuietZoneModules) * module, module, module);
        }
    }
    // A single fill covers every rectangle. With antialiasing off, fractional module edges stay
    // pure black instead of grey.
    cairo_fill(context);
}

} // namespace platform
