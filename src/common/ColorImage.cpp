/*
 * Makes plain-colour images that stretch, by filling an image of the colour and giving it equal
 * caps on opposite sides.
 */
#include "common/ColorImage.h"

#include <cmath>

kit::ImagePtr ColorImage::mm_imageWithColor(kit::Color color) {
    return mm_imageWithColor(color, {4, 4});
}

kit::ImagePtr ColorImage::mm_imageWithColor(kit::Color color, kit::Size size) {
    return mm_stretched(*kit::Image::filled(color, size));
}

kit::ImagePtr ColorImage::mm_stretched(const kit::Image& image) {
    // For the default 4 x 4 image, trunc(3) is 3 and half of it is 1.5, so the caps leave a middle
    // one point wide, which is the part that stretches.
    const double vertical = 0.5 * std::trunc(image.size().height - 1);
    const double horizontal = 0.5 * std::trunc(image.size().width - 1);
    return image.resizableImage({vertical, horizontal, vertical, horizontal});
}
