// Decodes the QR codes in an RGBA frame. The frame is flattened onto white into a
// one-byte-per-pixel luminance buffer, and zxing-cpp reads that buffer as a luminance image
// restricted to QR codes. The texts of the valid results are returned in order. ZX_USE_UTF8 is
// defined before any zxing header is included so that those headers see it.
#define ZX_USE_UTF8 1
#include "platform/QrCodeReader.h"

#include <ReadBarcode.h>
#include <cstdint>

namespace platform {

namespace {

// The frame's luminance after compositing its pixels over white.
std::vector<std::uint8_t> luminanceOnWhite(const kit::Image& frame) {
    const auto& rgba = frame.rgba();
    // One output byte for every four RGBA bytes.
    std::vector<std::uint8_t> luminance(rgba.size() / 4);
    for (std::size_t i = 0; i < luminance.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        const int alpha = p[3];
        // Blends a channel over white by its alpha: at alpha 0 it gives 255, and at 255 the
        // channel itself. Black at alpha 128 gives 255 × 127 / 255 = 127.
        const auto onWhite = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
        luminance[i] = static_cast<std::uint8_t>(
            (299 * onWhite(p[0]) + 587 * onWhite(p[1]) + 114 * onWhite(p[2])) / 1000);
    }
    return luminance;
}

} // namespace

std::vector<std::string> QrCodeReader::read(const kit::Image& frame) {
    const auto luminance = luminanceOnWhite(frame);
    // The view only borrows `luminance`, which lives until read returns.
    const ZXing::ImageView view(luminance.data(), frame.pixelWidth(), frame.pixelHeight(),
                                ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setCharacterSet("UTF-8");
    std::vector<std::string> texts;
    for (const auto& result : ZXing::ReadBarcodes(view, hints)) {
        // Results the library could not decode fully are dropped.
        if (result.isValid())
            texts.push_back(result.text());
    }
    return texts;
}

} // namespace platform
