/*
 * Owns a cairo ARGB32 image surface and converts between Image's straight RGBA bytes and cairo's
 * premultiplied 32-bit pixels, in both directions. Constructing from an Image premultiplies each
 * pixel onto the surface, and toImage reads each row back and unpremultiplies it. Direct pixel
 * access is bracketed by cairo_surface_flush before and cairo_surface_mark_dirty after writing, so
 * cairo's own drawing and the raw memory stay in step. The surface is destroyed with the object.
 */
#include "kit/ImageSurface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kit {

namespace {

// A failed cairo_image_surface_create returns a surface in an error state rather than null, so the
// status is what reveals failure.
void checkStatus(cairo_surface_t* surface, int width, int height) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " surface: " + cairo_status_to_string(cairo_surface_status(surface)));
}

std::uint8_t premultiply(std::uint8_t value, std::uint8_t alpha) {
    // The +127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

std::uint8_t unpremultiply(std::uint8_t value, std::uint8_t alpha) {
    // The round trip loses precision at low alpha: 100 at alpha 128 gives (25500 + 64) / 128 =
    // 199, not 200. The min keeps a channel above its alpha from exceeding 255.
    return alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (value * 255 + alpha / 2) / alpha));
}

// Opaque pixels, nearly all of a screen, need no arithmetic: (un)premultiplying by 255 keeps the value.
std::uint32_t premultipliedArgb(const std::uint8_t* rgba) {
    const std::uint8_t a = rgba[3];
    if (a == 255)
        return 0xff000000u | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
    return (std::uint32_t{a} << 24) | (std::uint32_t{premultiply(rgba[0], a)} << 16) |
           (std::uint32_t{premultiply(rgba[1], a)} << 8) | premultiply(rgba[2], a);
}

void straightRgba(std::uint32_t pixel, std::uint8_t* rgba) {
    const auto a = static_cast<std::uint8_t>(pixel >> 24);
    const auto r = static_cast<std::uint8_t>(pixel >> 16);
    const auto g = static_cast<std::uint8_t>(pixel >> 8);
    const auto b = static_cast<std::uint8_t>(pixel);
    if (a == 255) {
        rgba[0] = r;
        rgba[1] = g;
        rgba[2] = b;
    } else {
        rgba[0] = unpremultiply(r, a);
        rgba[1] = unpremultiply(g, a);
        rgba[2] = unpremultiply(b, a);
    }
    rgba[3] = a;
}

} // namespace

ImageSurface::ImageSurface(int pixelWidth, int pixelHeight)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)) {
    checkStatus(m_surface, pixelWidth, pixelHeight);
}

// The flush comes before writing the memory, and mark_dirty after it, so cairo does not keep stale
// cached contents. Rows are addressed by stride because cairo may pad them.
ImageSurface::ImageSurface(const Image& image) : ImageSurface(image.pixelWidth(), image.pixelHeight()) {
    cairo_surface_flush(m_surface);
    auto* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const auto& rgba = image.rgba();
    for (int y = 0; y < image.pixelHeight(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.pixelWidth(); ++x)
            row[x] = premultipliedArgb(&rgba[(static_cast<std::size_t>(y) * image.pixelWidth() + x) * 4]);
    }
    cairo_surface_mark_dirty(m_surface);
}

ImageSurface::~ImageSurface() {
    cairo_surface_destroy(m_surface);
}

int ImageSurface::pixelWidth() const {
    return cairo_image_surface_get_width(m_surface);
}

int ImageSurface::pixelHeight() const {
    return cairo_image_surface_get_height(m_surface);
}

ImagePtr ImageSurface::toImage(double scale) const {
    // The flush makes any pending drawing reach memory before the rows are read.
    cairo_surface_flush(m_surface);
    const int width = pixelWidth();
    const int height = pixelHeight();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        rowToRgba(y, &rgba[static_cast<std::size_t>(y) * width * 4]);
    return std::make_shared<const Image>(width, height, std::move(rgba), scale);
}

void ImageSurface::rowToRgba(int y, std::uint8_t* rgba) const {
    const auto* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0, width = pixelWidth(); x < width; ++x)
        straightRgba(row[x], rgba + static_cast<std::size_t>(x) * 4);
}

void ImageSurface::clear() {
    cairo_t* cairo = cairo_create(m_surface);
    // The CLEAR operator sets every pixel to fully transparent zero, whatever was drawn before.
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo);
    cairo_destroy(cairo);
}

} // namespace kit
