/*
 * Moves registered views up when the keyboard is about to show and back when it is about to hide,
 * driven by two notification-center observers set up in the constructor. keyboardWillShow takes
 * each registered view that holds the first responder and measures how far the input, or the whole
 * view, would reach into the keyboard with the view at rest. It remembers the resting frame and
 * animates the view up by that amount. keyboardWillHide puts back each remembered frame.
 */
#include "platform/KeyboardAvoider.h"

#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Keyboard.h"
#include "kit/Runtime.h"

#include <algorithm>

namespace platform {

namespace {
// A view's rectangle in screen coordinates: its window lies on the screen at its own frame.
kit::Rect onScreen(kit::View& view) {
    // nullptr converts into the root view's coordinates; the root's frame origin then places the
    // rectangle on the screen.
    const kit::Rect inRoot = view.convertRect(view.bounds(), nullptr);
    const kit::Rect root = view.rootView()->frame();
    return inRoot.offsetBy(root.x, root.y);
}
} // namespace

KeyboardAvoider::KeyboardAvoider() {
    auto& center = kit::Runtime::current().notificationCenter();
    m_showObserver = center.addObserver(kit::Keyboard::kWillShowNotification,
                                        [this](const kit::Notification& n) { keyboardWillShow(n); });
    m_hideObserver = center.addObserver(kit::Keyboard::kWillHideNotification,
                                        [this](const kit::Notification&) { keyboardWillHide(); });
}

KeyboardAvoider& KeyboardAvoider::shared() {
    return kit::Runtime::current().singleton<KeyboardAvoider>();
}

void KeyboardAvoider::avoid(const kit::ViewPtr& view, const kit::ViewPtr& trigger, Clearance clearance) {
    // Drops gone views and any earlier entry for this view, so each view has one entry.
    std::erase_if(m_views, [&](const Avoiding& a) { return a.view.expired() || a.view.lock() == view; });
    // hasTrigger is kept apart from the weak trigger: once a given trigger is gone, lock gives
    // null, which matches no input, instead of making the entry answer any input.
    m_views.push_back(Avoiding{view, trigger, trigger != nullptr, clearance, std::nullopt});
}

void KeyboardAvoider::keyboardWillShow(const kit::Notification& notification) {
    const kit::Rect keyboard = kit::Keyboard::frameEnd(notification);
    const double duration = kit::Keyboard::animationDuration(notification);
    // Gone views are removed first, so the lock below always yields a view.
    std::erase_if(m_views, [](const Avoiding& a) { return a.view.expired(); });
    for (Avoiding& avoiding : m_views) {
        auto view = avoiding.view.lock();
        kit::View* input = view->rootView()->findFirstResponder();
        if (!input || !input->isDescendantOf(view.get()))
            continue;
        if (avoiding.hasTrigger && input != avoiding.trigger.lock().get())
            continue;
        // When the keyboard shows again while the view is already up, the stored resting frame is
        // used.
        const kit::Rect resting = avoiding.restingFrame.value_or(view->frame());
        // shift is how far the view has already risen. Example: keyboard top 500, input bottom 470
        // on screen, view up 40: overlap is 470 + 40 + 10 - 500 = 20, so the view ends 20 above
        // rest.
        const double shift = resting.y - view->frame().y;
        // How far the input (or the whole view) would reach into the keyboard with the view at rest.
        double overlap = onScreen(*input).maxY() + shift + kMargin - keyboard.minY();
        if (avoiding.clearance == Clearance::WholeView) {
            const kit::Rect whole = onScreen(*view).offsetBy(0, shift);
            const double roomAbove = whole.minY() - kit::Application::shared().statusBarHeight();
            // The whole view's overlap is capped by its room below the status bar, but never below
            // what the input itself needs.
            overlap = std::max(overlap, std::min(whole.maxY() - keyboard.minY(), roomAbove));
        }
        if (overlap <= 0)
            continue;
        avoiding.restingFrame = resting;
        kit::Animation::animate(duration, [&] { view->setFrame(resting.offsetBy(0, -overlap)); });
    }
}

void KeyboardAvoider::keyboardWillHide() {
    for (Avoiding& avoiding : m_views) {
        auto view = avoiding.view.lock();
        if (!view || !avoiding.restingFrame)
            continue;
        // Restored at once, without animation, and the entry is marked as at rest.
        view->setFrame(*avoiding.restingFrame);
        avoiding.restingFrame.reset();
    }
}

} // namespace platform
