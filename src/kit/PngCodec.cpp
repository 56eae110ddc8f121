#include "kit/PngCodec.h"

#include <png.h>
#include <stdexcept>

namespace kit {

bool PngCodec::hasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::optional<RgbaPixels> PngCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // PNG_IMAGE_SIZE is computed in 32 bits and wraps for large images: the size is checked in 64 bits.
    if (!RgbaPixels::fitsLimit(image.width, image.height)) {
        error = RgbaPixels::tooLarge(image.width, image.height);
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    RgbaPixels pixels{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    pixels.bytes.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, pixels.bytes.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

std::vector<std::uint8_t> PngCodec::encode(const RgbaPixels& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    // No filter and a low compression level: several times faster than the defaults, and on screens of
    // flat colours and text hardly larger. Lossless all the same.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Written once into a buffer of the largest possible size: asking for the exact size first would
    // compress the whole image twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.bytes.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    out.resize(size);
    out.shrink_to_fit();
    return out;
}

} // namespace kit
