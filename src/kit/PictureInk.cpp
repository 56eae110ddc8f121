/*
 * Draws the pictures of an image view or button into an offscreen cairo surface whose size keeps
 * the pixel count near a cap, and keeps only each pixel's alpha byte. The constructor does all the
 * drawing once, and within() only reads m_alpha, m_scale and m_area to find the box of pixels at
 * least as opaque as asked inside a part. A failed drawing sets m_plate, so within() returns all
 * of the part inside the area. A view without a picture leaves m_alpha empty, so within() returns
 * an empty box.
 */
#include "kit/PictureInk.h"

#include "kit/Button.h"
#include "kit/Canvas.h"
#include "kit/ImageSurface.h"
#include "kit/ImageView.h"
#include "kit/KitPainters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kit {

namespace {

// About a screen at the snapshots' scale: a larger area is drawn with fewer pixels a point.
constexpr double kMostPixels = 1 << 20;

// An image view's frames show in turn where its image is: the ink of any of them counts.
void paintPictures(const View& view, Canvas& canvas) {
    // Every animation frame is drawn onto the same surface, so a pixel inked by any frame keeps
    // its ink. Views other than image views and buttons draw nothing here.
    if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
        if (imageView->image())
            drawInImageView(*imageView, *imageView->image(), canvas);
        for (const auto& frame : imageView->animationImages())
            if (frame)
                drawInImageView(*imageView, *frame, canvas);
    } else if (const auto* button = dynamic_cast<const Button*>(&view)) {
        paintButtonPictures(*button, canvas);
    }
}

} // namespace

bool PictureInk::drawsPicture(const View& view) {
    if (const auto* imageView = dynamic_cast<const ImageView*>(&view))
        return imageView->image() || !imageView->animationImages().empty();
    const auto* button = dynamic_cast<const Button*>(&view);
    return button && (button->currentBackgroundImage() || button->currentImage());
}

PictureInk::PictureInk(const View& view, Rect area) : m_area(area) {
    if (area.isEmpty() || !drawsPicture(view))
        return;
    // The lesser of the renderer's pixels per point and the scale that keeps the surface near
    // kMostPixels. An area of 2048 by 2048 points gives sqrt(1048576 / 4194304) = 0.5, a 1024 by
    // 1024 surface, unless kPixelsPerPoint is smaller.
    m_scale = std::min(ShownBox::kPixelsPerPoint, std::sqrt(kMostPixels / (area.width * area.height)));
    // Rounded up and at least one pixel each way, so the surface covers the whole area.
    m_width = std::max(1, static_cast<int>(std::ceil(area.width * m_scale)));
    m_height = std::max(1, static_cast<int>(std::ceil(area.height * m_scale)));
    ImageSurface surface(m_width, m_height);
    try {
        Canvas canvas(surface, m_scale);
        // Moves the area's top left to the surface origin.
        canvas.translate(-area.x, -area.y);
        paintPictures(view, canvas);
    } catch (const std::exception&) {
        m_plate = true;
        return;
    }
    // Pending drawing is flushed before the raw bytes are read. Rows lie stride bytes apart, which
    // may exceed four bytes per pixel.
    cairo_surface_flush(surface.get());
    const auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    m_alpha.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // Cairo's ARGB32 pixels are native 32-bit words with alpha in the top byte, which the
        // shift by 24 takes out.
        std::transform(row, row + m_width, m_alpha.begin() + static_cast<std::ptrdiff_t>(y) * m_width,
                       [](std::uint32_t pixel) { return static_cast<std::uint8_t>(pixel >> 24); });
    }
}

Rect PictureInk::within(Rect part, double alpha) const {
    const Rect inside = intersection(part, m_area);
    if (inside.isEmpty() || m_plate)
        return inside;
    // No picture was drawn, so nothing is inked.
    if (m_alpha.empty())
        return {};
    // The pixels the part touches.
    const int fromX =
        std::clamp(static_cast<int>(std::floor((inside.minX() - m_area.x) * m_scale)), 0, m_width);
    const int toX = std::clamp(static_cast<int>(std::ceil((inside.maxX() - m_area.x) * m_scale)), 0, m_width);
    const int fromY =
        std::clamp(static_cast<int>(std::floor((inside.minY() - m_area.y) * m_scale)), 0, m_height);
    const int toY =
        std::clamp(static_cast<int>(std::ceil((inside.maxY() - m_area.y) * m_scale)), 0, m_height);
    // The threshold is rounded up to a byte: alpha 0.5 needs at least 128, and alpha 0 lets every
    // pixel count.
    const auto least = static_cast<std::uint8_t>(std::clamp(std::ceil(alpha * 255), 0.0, 255.0));
    // The box starts inverted, so right < left afterwards means no pixel met the threshold.
    int left = toX, top = toY, right = fromX - 1, bottom = fromY - 1;
    for (int y = fromY; y < toY; ++y) {
        const std::uint8_t* row = &m_alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)];
        for (int x = fromX; x < toX; ++x)
            if (row[x] >= least) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < left)
        return {};
    // Turns the pixel box back into points and clips it to the part, since whole pixels may reach
    // past the part's edges.
    const Rect pixels{m_area.x + left / m_scale, m_area.y + top / m_scale, (right - left + 1) / m_scale,
                      (bottom - top + 1) / m_scale};
    return intersection(pixels, inside);
}

} // namespace kit
