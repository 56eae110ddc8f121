/*
 * Keeps one indicator per runtime, made anew on each start and stopped in place.
 */
#include "common/ActivitySpinner.h"

#include "kit/Application.h"
#include "kit/Runtime.h"
#include "kit/ViewController.h"

ActivitySpinner& ActivitySpinner::shared() {
    return kit::Runtime::current().singleton<ActivitySpinner>();
}

void ActivitySpinner::start(kit::ViewController& screen) {
    // The old indicator leaves its view first, so starting over another screen leaves no spinner
    // behind.
    if (spin)
        spin->removeFromSuperview();
    spin = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::WhiteLarge);
    spin->setColor(kit::Color::gray(1.0 / 3.0));
    const kit::Rect bounds = kit::Application::shared().mainScreenBounds();
    // Centred on the main screen's bounds, not on the screen's view.
    spin->setCenter({bounds.midX(), bounds.midY()});
    const kit::ViewPtr view = screen.view();
    view->addSubview(spin);
    view->bringSubviewToFront(spin);
    spin->startAnimating();
}

void ActivitySpinner::stop() {
    if (spin)
        spin->stopAnimating();
}
