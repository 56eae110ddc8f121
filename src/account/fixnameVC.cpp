/*
 * Builds the 270 by 168 nickname pop-up and passes its result to a weakly held delegate. loadView
 * creates only the rounded, clipped card; SetInfo must follow it to add the title, the centred
 * name field and the two buttons. Both buttons close the keyboard first; confirm passes the text
 * on only after Validate accepts it.
 */
#include "account/fixnameVC.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/PopupLine.h"
#include "common/PopupTextField.h"
#include "common/ScreenAction.h"

void fixnameVC::loadView() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, 270, 168});
    card->setClipsToBounds(true);
    card->setCornerRadius(6);
    setView(card);
}

void fixnameVC::SetInfo(const std::string& currentName) {
    kit::View& card = *view();
    // A white view the size of the card gives the pop-up its background.
    auto content = std::make_shared<kit::View>(card.bounds());
    content->setBackgroundColor(kit::Color::white());
    card.addSubview(content);

    const kit::Rect title{0, 8, 270, 28};
    FuncPublic::InstanceLabel("呢称", title, title, "Arial-BoldMT", 1, 1, 1, 17, card, 1, 0, 1);

    name = PopupTextField::make({15, 50, 240, 42}, "", this);
    name->setText(currentName);
    name->setTextAlignment(kit::TextAlignment::Center);
    name->setTag(kNameFieldTag);
    card.addSubview(name);

    PopupLine::add(card, 105);

    card.addSubview(PopupCardButton::make({12, 118, 110, 42}, "取 消", kit::Color::rgb(255, 1, 1),
                                          screenAction(*this, &fixnameVC::PressCancel)));
    card.addSubview(PopupCardButton::make({147, 118, 110, 42}, "确 定", kit::Color::rgb(255, 1, 1),
                                          screenAction(*this, &fixnameVC::PressKeep)));
}

bool fixnameVC::textFieldShouldReturn(kit::TextField& field) {
    // The return key only closes the keyboard; it neither confirms nor cancels.
    field.resignFirstResponder();
    return true;
}

void fixnameVC::PressCancel(kit::Control& /*sender*/) {
    view()->endEditing(true);
    // The delegate is held weakly, so once it is gone the button only closes the keyboard.
    if (const auto delegate = Delegate.lock())
        delegate->PressCacel();
}

void fixnameVC::PressKeep(kit::Control& /*sender*/) {
    view()->endEditing(true);
    // When Validate refuses the text, the method stops here and the delegate hears nothing.
    if (!FuncPublic::Validate(name->text(), 3, "呢称", *this))
        return;
    if (const auto delegate = Delegate.lock())
        delegate->PressConfirm(name->text());
}
