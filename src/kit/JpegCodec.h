#pragma once

#include "kit/PngCodec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {

// JPEG through libjpeg-turbo. JPEG has no alpha: encoding drops it, decoding gives opaque pixels.
class JpegCodec {
public:
    static bool hasSignature(std::span<const std::uint8_t> bytes);
    // nullopt with the reason in error when the data is not a readable JPEG.
    static std::optional<RgbaPixels> decode(std::span<const std::uint8_t> bytes, std::string& error);
    // quality from 1 to 100.
    static std::vector<std::uint8_t> encode(const RgbaPixels& pixels, int quality);
};

} // namespace kit
