#include "platform/ImageViewWebImage.h"

#include "kit/WebAddress.h"
#include "platform/WebImageCache.h"
#include "platform/WebImageSpinner.h"

namespace platform {

void ImageViewWebImage::setImageWithURL(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                                        kit::ImagePtr placeholder, int /*options*/) {
    load(view, url, std::move(placeholder), {});
}

void ImageViewWebImage::load(const std::shared_ptr<kit::ImageView>& view, const std::string& url,
                             kit::ImagePtr placeholder, std::function<void()> delivered) {
    WebImageCache& cache = WebImageCache::shared();
    cache.cancelAll(view.get());
    view->setImage(std::move(placeholder));
    // Only web addresses are fetched; anything else keeps the placeholder.
    if (!kit::WebAddress::isWeb(url))
        return;
    cache.load(url, view.get(),
               [weakView = std::weak_ptr<kit::ImageView>(view),
                delivered = std::move(delivered)](const kit::ImagePtr& image) {
                   const auto view = weakView.lock();
                   if (!view)
                       return;
                   webImageManager(*view, image);
                   if (delivered)
                       delivered();
               });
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

void ImageViewWebImage::cancelCurrentImageLoad(const kit::ImageView& view) {
    WebImageCache::shared().cancelAll(&view);
}

void ImageViewWebImage::stoped(const kit::ImageView& view) {
    if (auto spinner = WebImageSpinner::findIn(view))
        spinner->stopAnimating();
}

void ImageViewWebImage::webImageManager(kit::ImageView& view, const kit::ImagePtr& image) {
    view.setImage(image);
}

} // namespace platform
