#pragma once

#include "kit/Geometry.h"
#include "kit/Image.h"

// A picture fitted whole into a page, centred, as the picture viewer and the photo pager show it. The ratios
// are single precision, as the screens have always computed them.
struct PictureFit {
    // The picture's place in the page.
    kit::Rect rect;
    // The zoom at which the fitted picture fills the page in its other direction.
    double maximumZoomScale = 1;

    static PictureFit fit(kit::Size picture, kit::Size page);
    // A picture with zero width or height counts as no picture.
    static bool hasPixels(const kit::ImagePtr& image);
};
