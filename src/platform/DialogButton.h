#pragma once

#include "kit/Button.h"

#include <memory>

namespace platform {

// A button of an alert or an action sheet. A finger that went down on one passes to the dialog's button it
// slides onto: that one is highlighted in turn, and lifting on it presses it, as on a phone's dialogs.
class DialogButton : public kit::Button {
public:
    using kit::Button::Button;

    void touchesBegan(const kit::TouchEvent& event) override;
    void touchesMoved(const kit::TouchEvent& event) override;
    void touchesEnded(const kit::TouchEvent& event) override;
    void touchesCancelled(const kit::TouchEvent& event) override;

private:
    // The dialog's button whose bounds hold the window point, other than `holder`; null when none.
    std::shared_ptr<DialogButton> otherButtonAt(kit::Point point, const DialogButton& holder);

    // The button the finger that went down on this one is on now.
    std::weak_ptr<DialogButton> m_holder;
};

} // namespace platform
