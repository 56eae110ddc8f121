/*
 * Hands one finger's touch between sibling dialog buttons. The button first touched keeps m_holder
 * as the button now tracking the finger. Each move either goes on to the holder, or, on reaching
 * another eligible sibling, cancels the holder and begins the touch there. End and cancel go to
 * the holder and clear it.
 */
#include "platform/DialogButton.h"

#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"

#include <utility>

namespace platform {

std::shared_ptr<DialogButton> DialogButton::otherButtonAt(kit::Point point, const DialogButton& holder) {
    // The walk goes upward from the deepest view under the point, so a label inside a button still
    // finds that button.
    for (kit::View* view = rootView()->hitTest(point); view; view = view->superview()) {
        auto* button = dynamic_cast<DialogButton*>(view);
        if (!button)
            continue;
        // The first DialogButton found decides the outcome: no switch happens when it is the
        // holder itself, a button of another dialog, or a button taking no touches.
        if (button == &holder || button->superview() != superview() || !button->acceptsTouches())
            return nullptr;
        return std::static_pointer_cast<DialogButton>(button->shared_from_this());
    }
    return nullptr;
}

void DialogButton::touchesBegan(const kit::TouchEvent& event) {
    m_holder = std::static_pointer_cast<DialogButton>(shared_from_this());
    kit::Button::touchesBegan(event);
}

void DialogButton::touchesMoved(const kit::TouchEvent& event) {
    const auto holder = m_holder.lock();
    if (!holder)
        return;
    const auto next = otherButtonAt(event.location, *holder);
    if (!next) {
        holder->kit::Button::touchesMoved(event);
        return;
    }
    kit::TouchTrace::note("left " + holder->describe());
    holder->cancelTouch();
    kit::TouchTrace::note("entered " + next->describe());
    m_holder = next;
    next->kit::Button::touchesBegan(event);
}

void DialogButton::touchesEnded(const kit::TouchEvent& event) {
    // exchange clears m_holder even when the holder is already gone.
    if (const auto holder = std::exchange(m_holder, {}).lock())
        holder->kit::Button::touchesEnded(event);
}

void DialogButton::touchesCancelled(const kit::TouchEvent& event) {
    if (const auto holder = std::exchange(m_holder, {}).lock())
        holder->kit::Button::touchesCancelled(event);
}

} // namespace platform
