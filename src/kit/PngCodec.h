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
    // Decoders refuse images larger than this before allocating anything: a header of a few bytes may
    // declare gigabytes of pixels.
    static constexpr std::uint64_t kMaxPixelCount = 16 * 1024 * 1024;
    // The widest or tallest image a drawing surface can hold: a longer side would end every drawing of it.
    static constexpr std::uint64_t kMaxSide = 32767;
    // Whether a declared size may be decoded (neither side 0 nor over kMaxSide, the product within
    // kMaxPixelCount).
    static bool fitsLimit(std::uint64_t width, std::uint64_t height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxPixelCount;
    }
    // Why a declared size is refused.
    static std::string tooLarge(std::uint64_t width, std::uint64_t height) {
        const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
        if (width > kMaxSide || height > kMaxSide)
            return size + " has a side over the limit of " + std::to_string(kMaxSide);
        return size + " is over the limit of " + std::to_string(kMaxPixelCount);
    }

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
