/*
 * Puts a web image on a button. setImageWithURL shows the placeholder at once, drops the button's
 * earlier load and spinner, and then starts a cache load. The load's callback hands the image to
 * webImageManager, which swaps the image in and fades the button back in.
 */
#include "platform/ButtonWebImage.h"

#include "kit/Animation.h"
#include "kit/Log.h"
#include "kit/WebAddress.h"
#include "platform/WebImageCache.h"
#include "platform/WebImageSpinner.h"

namespace platform {

void ButtonWebImage::setImageWithURL(const std::shared_ptr<kit::Button>& button, const std::string& url,
                                     kit::ImagePtr placeholder, int /*options*/) {
    WebImageCache& cache = WebImageCache::shared();
    // Loads are keyed by the raw button pointer, so a second call for the same button replaces the
    // first load.
    cache.cancelAll(button.get());
    // The spinner of a cancelled load would otherwise turn for good.
    WebImageSpinner::removeFrom(*button);
    button->setImage(std::move(placeholder), kit::ControlState::Normal);
    // Only web addresses are fetched; anything else keeps the placeholder.
    if (!kit::WebAddress::isWeb(url))
        return;
    WebImageSpinner::addTo(*button);
    cache.load(
        url, button.get(),
        [weakButton = std::weak_ptr<kit::Button>(button)](const kit::ImagePtr& image) {
            if (auto button = weakButton.lock())
                webImageManager(*button, image);
        },
        kit::ShownBox::ofPoints(button->bounds().size(), true), std::weak_ptr<const void>(button));
}

void ButtonWebImage::setImageWithURL(const std::shared_ptr<kit::Button>& button, const std::string& url,
                                     kit::ImagePtr placeholder) {
    setImageWithURL(button, url, std::move(placeholder), 0);
}

void ButtonWebImage::webImageManager(kit::Button& button, const kit::ImagePtr& image) {
    // Alpha 0 before the swap is the starting point of the fade. The animation block locks a weak
    // pointer again, because the button may be gone by the time it runs.
    button.setAlpha(0);
    kit::log("if ok");
    button.setImage(image, kit::ControlState::Normal);
    WebImageSpinner::removeFrom(button);
    std::weak_ptr<kit::View> weakButton = button.weak_from_this();
    kit::Animation::animate(kFadeInSeconds, [weakButton] {
        if (auto button = weakButton.lock())
            button->setAlpha(1);
    });
}

} // namespace platform
