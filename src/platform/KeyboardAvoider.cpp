#include "platform/KeyboardAvoider.h"

#include "kit/Animation.h"
#include "kit/Keyboard.h"
#include "kit/Runtime.h"

#include <algorithm>

namespace platform {

namespace {
// A view's rectangle in screen coordinates: its window lies on the screen at its own frame.
kit::Rect onScreen(kit::View& view) {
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

void KeyboardAvoider::avoid(const kit::ViewPtr& view, const kit::ViewPtr& trigger) {
    std::erase_if(m_views, [&](const Avoiding& a) { return a.view.expired() || a.view.lock() == view; });
    m_views.push_back(Avoiding{view, trigger, trigger != nullptr, std::nullopt});
}

void KeyboardAvoider::keyboardWillShow(const kit::Notification& notification) {
    const kit::Rect keyboard = kit::Keyboard::frameEnd(notification);
    const double duration = kit::Keyboard::animationDuration(notification);
    std::erase_if(m_views, [](const Avoiding& a) { return a.view.expired(); });
    for (Avoiding& avoiding : m_views) {
        auto view = avoiding.view.lock();
        kit::View* input = view->rootView()->findFirstResponder();
        if (!input || !input->isDescendantOf(view.get()))
            continue;
        if (avoiding.hasTrigger && input != avoiding.trigger.lock().get())
            continue;
        const kit::Rect resting = avoiding.restingFrame.value_or(view->frame());
        // How far the input would reach into the keyboard with the view at rest.
        const double overlap =
            onScreen(*input).maxY() + (resting.y - view->frame().y) + kMargin - keyboard.minY();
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
        view->setFrame(*avoiding.restingFrame);
        avoiding.restingFrame.reset();
    }
}

} // namespace platform
