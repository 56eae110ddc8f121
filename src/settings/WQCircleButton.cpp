/*
 * Builds a round toggle: the constructor sets a thin grey border, a grey normal title and a white
 * selected title, then squares the frame through the overridden setFrame. A tap recogniser added
 * by installToggle flips the selected state, touchEnded fires it when a touch lifts inside, and
 * stateDidChange fills the background from that state. installToggle needs the button already
 * owned by a shared_ptr, or weak_from_this is empty.
 */
#include "settings/WQCircleButton.h"

#include "kit/Font.h"
#include "kit/TapGestureRecognizer.h"
#include "settings/SettingsLook.h"

#include <cmath>

namespace {
const kit::Color kLightGrey = kit::Color::gray(2.0 / 3.0);
} // namespace

WQCircleButton::WQCircleButton(kit::Rect frame) : kit::Button(frame) {
    setBorderWidth(0.2);
    setTitleColor(kLightGrey, kit::ControlState::Normal);
    // Calls the base directly, so the white selected title does not also turn the border white as
    // the override would.
    kit::Button::setTitleColor(kit::Color::white(), kit::ControlState::Selected);
    titleLabel().setFont(kit::Font::systemFont(10));
    setBorderColor(kLightGrey);
    // Runs the frame through this class's setFrame so the width becomes the height and the corner
    // radius is set.
    setFrame(frame);
    stateDidChange();
}

void WQCircleButton::installToggle() {
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    // Weak, so the recogniser the button holds does not hold the button in turn.
    std::weak_ptr<kit::View> weakSelf = weak_from_this();
    tap->addTarget([weakSelf](kit::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<WQCircleButton>(weakSelf.lock()))
            self->setSelected(!self->isSelected());
    });
    addGestureRecognizer(tap);
}

void WQCircleButton::setTitleColor(kit::Color color, kit::ControlState state) {
    kit::Button::setTitleColor(color, state);
    setBorderColor(color);
}

void WQCircleButton::setFrame(kit::Rect frame) {
    // A 30×44 frame becomes 44×44 with radius 22; a height of 45 gives ceil(22.5) = 23.
    frame.width = frame.height;
    kit::Button::setFrame(frame);
    setCornerRadius(std::ceil(frame.height / 2));
}

void WQCircleButton::stateDidChange() {
    kit::Button::stateDidChange();
    setBackgroundColor(isSelected() ? std::optional<kit::Color>(SettingsLook::accent())
                                    : kit::Color::clear());
}

void WQCircleButton::touchEnded(bool inside) {
    kit::Button::touchEnded(inside);
    if (!inside)
        return;
    // Keeps the button alive through the loop even if a target drops its other owners.
    const auto protector = shared_from_this();
    for (const auto& recognizer : gestureRecognizers())
        if (auto tap = std::dynamic_pointer_cast<kit::TapGestureRecognizer>(recognizer);
            tap && tap->isEnabled())
            tap->tap(tap->numberOfTapsRequired());
}
