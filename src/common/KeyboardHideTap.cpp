/*
 * Attaches a tap recognizer that ends editing in the view, lets touches pass through, and captures
 * the view only weakly so the recognizer never keeps it alive.
 */
#include "common/KeyboardHideTap.h"

#include "kit/TapGestureRecognizer.h"
#include "kit/View.h"

void KeyboardHideTap::addTo(kit::View& view) {
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    tap->addTarget([weakView = std::weak_ptr<kit::View>(view.shared_from_this())](kit::GestureRecognizer&) {
        if (const auto view = weakView.lock())
            view->endEditing(true);
    });
    view.addGestureRecognizer(std::move(tap));
}
