/*
 * Fits a picture whole into a page, keeping its aspect ratio and centring it along the axis that
 * has room left. It also reports the zoom at which the picture fills that axis. hasPixels tells
 * whether an image has a usable size.
 */
#include "growth/PictureFit.h"

PictureFit PictureFit::fit(kit::Size picture, kit::Size page) {
    const float widthRatio = static_cast<float>(page.width) / static_cast<float>(picture.width);
    const float heightRatio = static_cast<float>(page.height) / static_cast<float>(picture.height);
    PictureFit result;
    // For a 320×480 page and a 640×640 picture, widthRatio is 0.5 and heightRatio 0.75. The else
    // branch then gives height 320, rect {0, 80, 320, 320} and maximum zoom 1.5.
    if (widthRatio > heightRatio) {
        const double fittedWidth = heightRatio * picture.width;
        result.maximumZoomScale = page.width / fittedWidth;
        result.rect = {page.width / 2 - fittedWidth / 2, 0, fittedWidth, page.height};
    } else {
        const double fittedHeight = widthRatio * picture.height;
        result.maximumZoomScale = page.height / fittedHeight;
        result.rect = {0, page.height / 2 - fittedHeight / 2, page.width, fittedHeight};
    }
    return result;
}

bool PictureFit::hasPixels(const kit::ImagePtr& image) {
    return image && image->size().width > 0 && image->size().height > 0;
}
