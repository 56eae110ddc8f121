#pragma once

#include "kit/Image.h"

#include <cairo.h>
#include <cstdint>

namespace kit {

// A cairo image surface (premultiplied ARGB32) owned by this object; converts to and from Image.
class ImageSurface {
public:
    ImageSurface(int pixelWidth, int pixelHeight);
    explicit ImageSurface(const Image& image);
    ~ImageSurface();
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    cairo_surface_t* get() const { return m_surface; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The surface's pixels as an Image of that scale.
    ImagePtr toImage(double scale) const;
    // Row y as straight RGBA (4 bytes a pixel) into `rgba`.
    void rowToRgba(int y, std::uint8_t* rgba) const;
    // Every pixel transparent, for drawing anew.
    void clear();

private:
    cairo_surface_t* m_surface;
};

} // namespace kit
