#pragma once

#include "kit/Button.h"
#include "kit/Image.h"

#include <memory>
#include <string>

namespace platform {

// Web images on buttons: the placeholder is the normal-state image at once; while the download runs a
// spinner turns in the middle, and the downloaded image fades in over 0.8 seconds. A new load for a
// button replaces its earlier one; an empty address loads nothing and shows no spinner.
struct ButtonWebImage {
    static constexpr double kFadeInSeconds = 0.8;

    // `options` changes nothing here; callers pass 0.
    static void setImageWithURL(const std::shared_ptr<kit::Button>& button, const std::string& url,
                                kit::ImagePtr placeholder, int options);
    static void setImageWithURL(const std::shared_ptr<kit::Button>& button, const std::string& url,
                                kit::ImagePtr placeholder);
    // Delivery from the cache: the image replaces the spinner and fades in.
    static void webImageManager(kit::Button& button, const kit::ImagePtr& image);
};

} // namespace platform
