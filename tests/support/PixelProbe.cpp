/*
 * Maps point rectangles to pixel ranges by the image's scale and scans them for ink, a pixel
 * differing from the background by more than kInkThreshold in some channel; counting and bounding
 * both use that scan.
 */
#include "support/PixelProbe.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace support {

namespace {

// Four times near's default tolerance of 0.03, so a pixel is ink only when some channel differs
// from the background by more than 0.12.
constexpr double kInkThreshold = 0.12;

bool isInk(kit::Color pixel, kit::Color background) {
    return !near(pixel, background, kInkThreshold);
}

struct PixelArea {
    int left;
    int top;
    int right;
    int bottom;
};

// Floors the start and ceils the end so partly covered pixels are included, then clips to the
// image; at scale 2, x from 1.3 to 2.6 points gives pixels 2 up to but not including 6.
PixelArea pixelsOf(const kit::Image& image, kit::Rect points) {
    const double scale = image.scale();
    return {std::max(0, static_cast<int>(std::floor(points.minX() * scale))),
            std::max(0, static_cast<int>(std::floor(points.minY() * scale))),
            std::min(image.pixelWidth(), static_cast<int>(std::ceil(points.maxX() * scale))),
            std::min(image.pixelHeight(), static_cast<int>(std::ceil(points.maxY() * scale)))};
}

} // namespace

bool near(kit::Color a, kit::Color b, double tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

int inkPixels(const kit::Image& image, kit::Rect points, kit::Color background) {
    const PixelArea area = pixelsOf(image, points);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += isInk(image.pixelAt(x, y), background) ? 1 : 0;
    return count;
}

kit::Rect inkBounds(const kit::Image& image, kit::Rect points, kit::Color background) {
    const PixelArea area = pixelsOf(image, points);
    // Starts inverted, left at the right edge and right at the left, so the first ink pixel sets
    // every side and no ink leaves left >= right.
    PixelArea found{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (isInk(image.pixelAt(x, y), background)) {
                found.left = std::min(found.left, x);
                found.top = std::min(found.top, y);
                found.right = std::max(found.right, x + 1);
                found.bottom = std::max(found.bottom, y + 1);
            }
    if (found.left >= found.right)
        return {};
    const double scale = image.scale();
    return {found.left / scale, found.top / scale, (found.right - found.left) / scale,
            (found.bottom - found.top) / scale};
}

kit::Color colorAt(const kit::Image& image, kit::Point point) {
    // Truncates rather than rounds, so point 0.9 at scale 1 reads pixel 0.
    return image.pixelAt(static_cast<int>(point.x * image.scale()),
                         static_cast<int>(point.y * image.scale()));
}

kit::ImagePtr inkedOnTheRight(kit::Size size) {
    const auto width = static_cast<int>(size.width);
    const auto height = static_cast<int>(size.height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            rgba[static_cast<std::size_t>(y * width + x) * 4 + 3] = 255;
    return std::make_shared<kit::Image>(width, height, std::move(rgba));
}

} // namespace support
