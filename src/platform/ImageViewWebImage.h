#pragma once

#include "kit/Image.h"
#include "kit/ImageView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Web images in image views: the placeholder shows at once and the downloaded image replaces it,
// without animation. A new load for a view replaces its earlier one; an empty address loads nothing.
struct ImageViewWebImage {
    // `options` changes nothing here; callers pass 0.
    static void setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                                kit::ImagePtr placeholder, int options);
    static void setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                                kit::ImagePtr placeholder);
    static void setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url);
    // The same with options 0; the target's action runs after each delivery (the image already shows).
    static void setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                                kit::ImagePtr placeholder, std::function<void()> targetAction);
    static void cancelCurrentImageLoad(const kit::ImageView& view);
    // Stops the spinner tagged 123 inside the view, if there is one.
    static void stoped(const kit::ImageView& view);
    // Delivery from the cache: shows the image.
    static void webImageManager(kit::ImageView& view, const kit::ImagePtr& image);

private:
    static void load(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                     kit::ImagePtr placeholder, std::function<void()> delivered);
};

} // namespace platform
