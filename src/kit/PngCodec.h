#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {

// Straight RGBA pixels, 8 bits per channel, rows top to bottom.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// PNG through libpng's simplified API.
class PngCodec {
public:
    static bool hasSignature(std::span<const std::uint8_t> bytes);
    // nullopt with the reason in error when the data is not a readable PNG.
    static std::optional<RgbaPixels> decode(std::span<const std::uint8_t> bytes, std::string& error);
    static std::vector<std::uint8_t> encode(const RgbaPixels& pixels);
};

} // namespace kit
