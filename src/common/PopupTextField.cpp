/*
 * Builds a pop-up card's text field with a fixed look; only the frame, placeholder and delegate
 * change from call to call.
 */
#include "common/PopupTextField.h"

#include "kit/Font.h"

std::shared_ptr<kit::TextField> PopupTextField::make(kit::Rect frame, const std::string& placeholder,
                                                     kit::TextFieldDelegate* delegate) {
    auto field = std::make_shared<kit::TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setTextColor(kit::Color::black());
    field->setFont(kit::Font::named("System", 16));
    field->setReturnKeyType(kit::ReturnKeyType::Done);
    field->setAutocorrectionEnabled(false);
    field->setCornerRadius(3);
    field->setBorderWidth(2);
    // The orange border is red 255, green 189, blue 90, drawn on a 2-point line.
    field->setBorderColor(kit::Color::rgb(255, 189, 90));
    field->setDelegate(delegate);
    return field;
}
