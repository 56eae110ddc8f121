/*
 * Builds one pop-up card button with a fixed look; only the frame, title, title colour and tap
 * action change from call to call.
 */
#include "common/PopupCardButton.h"

#include "kit/Font.h"

std::shared_ptr<kit::Button> PopupCardButton::make(kit::Rect frame, const std::string& title,
                                                   kit::Color titleColor, kit::Control::Action action) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(titleColor);
    button->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 17));
    button->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    button->setCornerRadius(6);
    button->setClipsToBounds(true);
    button->setBorderWidth(0.5);
    button->setBorderColor(kit::Color::rgb(166, 166, 166));
    // A null action leaves the button with no touch-up-inside target.
    if (action)
        button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
    return button;
}
