/*
 * Adds, finds and takes out the loading spinner of a web image view; the tag set in addTo() is the
 * only thing findIn() and removeFrom() recognise it by.
 */
#include "platform/WebImageSpinner.h"

namespace platform {

std::shared_ptr<kit::ActivityIndicator> WebImageSpinner::addTo(kit::View& view) {
    auto spinner = std::make_shared<kit::ActivityIndicator>();
    const kit::Rect box = view.frame();
    // Centred in the view's own size: a 320-wide view puts the spinner's left edge at (320 - 70) /
    // 2 = 125.
    spinner->setFrame({(box.width - kSide) / 2, (box.height - kSide) / 2, kSide, kSide});
    spinner->setColor(kit::Color::black());
    view.addSubview(spinner);
    spinner->startAnimating();
    spinner->setTag(kTag);
    return spinner;
}

std::shared_ptr<kit::ActivityIndicator> WebImageSpinner::findIn(const kit::View& view) {
    for (const kit::ViewPtr& subview : view.subviews()) {
        // A tagged view that is no activity indicator is passed over, and the search still
        // descends into it.
        if (subview->tag() == kTag)
            if (auto spinner = std::dynamic_pointer_cast<kit::ActivityIndicator>(subview))
                return spinner;
        // Depth first: each child's subtree is searched before its next sibling.
        if (auto spinner = findIn(*subview))
            return spinner;
    }
    return nullptr;
}

void WebImageSpinner::removeFrom(const kit::View& view) {
    if (auto spinner = findIn(view)) {
        spinner->stopAnimating();
        spinner->removeFromSuperview();
    }
}

} // namespace platform
