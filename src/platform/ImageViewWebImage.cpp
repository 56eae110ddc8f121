/*
 * Ties image views to WebImageCache loads keyed by the view's address. load cancels the view's
 * earlier loads, shows the placeholder, and for a web address asks the cache for the image with a
 * delivery callback and a shown box taken from the view's content mode. Each public
 * setImageWithURL form reaches load, directly or through the four-argument form. A delivery shows
 * the image through webImageManager and then runs the optional callback.
 */
#include "platform/ImageViewWebImage.h"

#include "kit/WebAddress.h"
#include "platform/WebImageCache.h"
#include "platform/WebImageSpinner.h"

namespace platform {

namespace {

// Aspect fit shows the picture inside the view; stretching and aspect fill cover it. A centred picture
// keeps its own size: every pixel of it may show.
kit::ShownBox shownBoxOf(const kit::ImageView& view) {
    // The box is taken from the view's bounds when the load starts; a later resize does not change
    // it.
    switch (view.contentMode()) {
    case kit::ContentMode::Center:
        return {};
    case kit::ContentMode::ScaleAspectFit:
        return kit::ShownBox::ofPoints(view.bounds().size(), false);
    default:
        return kit::ShownBox::ofPoints(view.bounds().size(), true);
    }
}

} // namespace

void ImageViewWebImage::setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                                        kit::ImagePtr placeholder, int /*options*/) {
    load(view, url, std::move(placeholder), {});
}

void ImageViewWebImage::load(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                             kit::ImagePtr placeholder, std::function<void()> delivered) {
    WebImageCache& cache = WebImageCache::shared();
    // Cancelling before the placeholder is set keeps a late delivery for an earlier address from
    // replacing the new placeholder.
    cache.cancelAll(view.get());
    view->setImage(std::move(placeholder));
    // Only web addresses are fetched; anything else keeps the placeholder.
    if (!kit::WebAddress::isWeb(url))
        return;
    cache.load(
        url, view.get(),
        [weakView = std::weak_ptr<kit::ImageView>(view),
         delivered = std::move(delivered)](const kit::ImagePtr& image) {
            // The callback holds the view weakly, so a pending load does not keep the view alive,
            // and a delivery after the view is gone does nothing.
            const auto view = weakView.lock();
            if (!view)
                return;
            webImageManager(*view, image);
            if (delivered)
                delivered();
        },
        shownBoxOf(*view), std::weak_ptr<const void>(view));
}

void ImageViewWebImage::setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                                        kit::ImagePtr placeholder) {
    setImageWithURL(view, url, std::move(placeholder), 0);
}

void ImageViewWebImage::setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url) {
    setImageWithURL(view, url, nullptr, 0);
}

void ImageViewWebImage::setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                                        kit::ImagePtr placeholder, std::function<void()> targetAction) {
    load(view, url, std::move(placeholder), std::move(targetAction));
}

// Cancels by the view's address, the same key load registers under.
void ImageViewWebImage::cancelCurrentImageLoad(const kit::ImageView& view) {
    WebImageCache::shared().cancelAll(&view);
}

void ImageViewWebImage::stoped(const kit::ImageView& view) {
    // A view without a spinner is left as it is.
    if (auto spinner = WebImageSpinner::findIn(view))
        spinner->stopAnimating();
}

void ImageViewWebImage::webImageManager(kit::ImageView& view, const kit::ImagePtr& image) {
    view.setImage(image);
}

} // namespace platform
