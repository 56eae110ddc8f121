#include "account/fixnameVC.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/ScreenAction.h"
#include "kit/Font.h"

void fixnameVC::loadView() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, 270, 168});
    card->setClipsToBounds(true);
    card->setCornerRadius(6);
    setView(card);
}

void fixnameVC::SetInfo(const std::string& currentName) {
    kit::View& card = *view();
    auto content = std::make_shared<kit::View>(card.bounds());
    content->setBackgroundColor(kit::Color::white());
    card.addSubview(content);

    const kit::Rect title{0, 8, 270, 28};
    FuncPublic::InstanceLabel("呢称", title, title, "Arial-BoldMT", 1, 1, 1, 17, card, 1, 0, 1);

    name = std::make_shared<kit::TextField>(kit::Rect{15, 50, 240, 42});
    name->setText(currentName);
    name->setReturnKeyType(kit::ReturnKeyType::Done);
    name->setAutocorrectionEnabled(false);
    name->setTextColor(kit::Color::black());
    name->setFont(kit::Font::named("System", 16));
    name->setTextAlignment(kit::TextAlignment::Center);
    name->setCornerRadius(3);
    name->setBorderWidth(2);
    name->setBorderColor(kit::Color::rgb(255, 189, 90));
    name->setTag(kNameFieldTag);
    name->setDelegate(this);
    card.addSubview(name);

    auto line = std::make_shared<kit::View>(kit::Rect{0, 105, 270, 0.6});
    line->setBackgroundColor(kit::Color::black());
    line->setAlpha(0.6);
    card.addSubview(line);

    card.addSubview(PopupCardButton::make({12, 118, 110, 42}, "取 消", kit::Color::rgb(255, 1, 1),
                                          screenAction(*this, &fixnameVC::PressCancel)));
    card.addSubview(PopupCardButton::make({147, 118, 110, 42}, "确 定", kit::Color::rgb(255, 1, 1),
                                          screenAction(*this, &fixnameVC::PressKeep)));
}

bool fixnameVC::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void fixnameVC::PressCancel(kit::Control& /*sender*/) {
    view()->endEditing(true);
    if (const auto delegate = Delegate.lock())
        delegate->PressCacel();
}

void fixnameVC::PressKeep(kit::Control& /*sender*/) {
    view()->endEditing(true);
    if (!FuncPublic::Validate(name->text(), 3, "呢称", *this))
        return;
    if (const auto delegate = Delegate.lock())
        delegate->PressConfirm(name->text());
}
