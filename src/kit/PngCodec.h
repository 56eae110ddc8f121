#pragma once

#include <cstdint>
#include <functional>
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
    // Encodes width x height straight RGBA pixels that `fillRow` writes, one row at a time, into a
    // buffer of width * 4 bytes, replacing the contents of `out` (whose memory is reused). Unfiltered at
    // the fastest compression, as encode() is.
    static void encodeRows(int width, int height,
                           const std::function<void(int y, std::uint8_t* row)>& fillRow,
                           std::vector<std::uint8_t>& out);
};

} // namespace kit
