/*
 * Draws the shared pieces of the older binding flow's forms onto a given parent view and returns
 * the controls a form needs to keep. Every vertical position is offset by top(), so each form lays
 * itself out by adding its own offsets to the same value. Buttons are made through
 * FuncPublic::InstanceButton with the caller's action, so a tap goes straight to the form's
 * method.
 */
#include "account/BackdropFormLook.h"

#include "common/FuncPublic.h"
#include "kit/ImageView.h"

double BackdropFormLook::top() {
    // Read on every call rather than cached, so each piece uses the value current when it is
    // drawn.
    return FuncPublic::IosPosChange();
}

void BackdropFormLook::prepare(kit::ViewController& screen) {
    kit::View& view = *screen.view();
    view.setBackgroundColor(kit::Color::rgb(120, 211, 227));
    screen.setEdgesForExtendedLayout(kit::RectEdge::None);
    // The frame is taken from the view's bounds when prepare runs. Prepare must come before the
    // other pieces, which are added later and so sit over the picture.
    const kit::Rect whole{0, 0, view.bounds().width, view.bounds().height};
    FuncPublic::InstanceImageView("background", "", "png", whole, whole, view, 0);
}

std::shared_ptr<kit::Label> BackdropFormLook::title(kit::View& parent, const std::string& text,
                                                    kit::Color color) {
    // Seven below top() centres the 30-high title in the 44-high header band that the back arrow
    // fills (7 + 30 + 7 = 44).
    auto label = std::make_shared<kit::Label>(kit::Rect{40, top() + 7, 240, 30}, text);
    label->setFont(kit::Font::named("Arial-BoldMT", 18));
    label->setTextColor(color);
    label->setTextAlignment(kit::TextAlignment::Center);
    parent.addSubview(label);
    return label;
}

std::shared_ptr<kit::Button> BackdropFormLook::backButton(kit::View& parent, kit::Control::Action action) {
    // A 44-square tap area at the header's left, level with the title band.
    const kit::Rect frame{0, top(), 44, 44};
    return FuncPublic::InstanceButton("titlebar_arrow_left", "png", "", "", frame, frame, parent,
                                      std::move(action), 2, 0);
}

void BackdropFormLook::logo(kit::View& parent) {
    // The logo spans top()+30 to top()+130. Forms put their first strip at top()+150, just below
    // it.
    const kit::Rect frame{60, top() + 30, 200, 100};
    FuncPublic::InstanceImageView("logo", "", "png", frame, frame, parent, 0);
}

void BackdropFormLook::strip(kit::View& parent, double y, double alpha) {
    // Spans the parent's full width at creation; at the default alpha of 0.46 the backdrop picture
    // shows through.
    auto strip = std::make_shared<kit::View>(kit::Rect{0, y, parent.bounds().width, kStripHeight});
    strip->setBackgroundColor(kit::Color::white());
    strip->setAlpha(alpha);
    parent.addSubview(strip);
}

std::shared_ptr<kit::TextField> BackdropFormLook::field(kit::View& parent, kit::Rect frame,
                                                        const std::string& placeholder,
                                                        kit::Color textColor) {
    auto field = std::make_shared<kit::TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setTextColor(textColor);
    field->setFont(kit::Font::named("CourierNewPSMT", 16));
    field->setReturnKeyType(kit::ReturnKeyType::Done);
    field->setAutocorrectionEnabled(false);
    // Fields are laid on strips of the same 45 height, so centring both ways puts the text in the
    // middle of the strip.
    field->setTextAlignment(kit::TextAlignment::Center);
    field->setContentVerticalAlignment(kit::ContentVerticalAlignment::Center);
    parent.addSubview(field);
    return field;
}

std::shared_ptr<kit::Button> BackdropFormLook::invisibleButton(kit::View& parent, kit::Rect frame, int tag,
                                                               kit::Control::Action action) {
    // Empty image names and title leave nothing visible, so only the frame, the action and the tag
    // matter.
    return FuncPublic::InstanceButton("", "", "", "", frame, frame, parent, std::move(action), 0, tag);
}

std::shared_ptr<kit::Button> BackdropFormLook::finalButton(kit::View& parent, kit::Rect frame,
                                                           const std::string& title,
                                                           kit::Control::Action action) {
    // Made plain through the shared builder, then titled and coloured here.
    auto button = FuncPublic::InstanceButton("", "", "", "", frame, frame, parent, std::move(action), 0, 0);
    button->setTitle(title);
    button->setTitleColor(kit::Color::white());
    button->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 18));
    button->setBackgroundColor(kit::Color::rgb(49, 155, 194));
    button->setCornerRadius(6);
    return button;
}
