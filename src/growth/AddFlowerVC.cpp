/*
 * Builds a 270×230 rounded pop-up card whose slider, count label and reason field feed a single
 * confirm path. The slider writes its whole-number value into number_ed, and PressKeep reads the
 * count back by parsing that label, so the label text is the state the confirm uses. setTitle_
 * fixes the sign through flag. Both buttons only dismiss the keyboard and report to the delegate,
 * and only if it still exists.
 */
#include "growth/AddFlowerVC.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/PopupLine.h"
#include "common/PopupTextField.h"
#include "common/ScreenAction.h"

#include <cstdlib>

void AddFlowerVC::loadView() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, 270, 230});
    // Clipping makes the white panel and its contents follow the rounded corners.
    card->setClipsToBounds(true);
    card->setCornerRadius(6);
    setView(card);
}

void AddFlowerVC::viewDidLoad() {
    kit::View& card = *view();
    auto panel = std::make_shared<kit::View>(card.bounds());
    panel->setBackgroundColor(kit::Color::white());
    card.addSubview(panel);

    const kit::Rect title{0, 8, 270, 28};
    titleLable = FuncPublic::InstanceLabel("", title, title, "Arial-BoldMT", 1, 1, 1, 17, card, 1, 0, 1);
    PopupLine::add(card, 40);
    const kit::Rect count{10, 42, 270, 28};
    // The starting text matches the slider's starting value of 2, set below, so confirming without
    // moving the slider reports 2.
    number_ed = FuncPublic::InstanceLabel("2朵", count, count, "Arial-BoldMT", 1, 1, 1, 17, card, 1, 0, 2);
    const kit::Rect icon{40, 42, 28, 28};
    FuncPublic::InstanceImageView("big_red_flower_icon", "big_red_flower_icon", "png", icon, icon, card, 0);

    slider = std::make_shared<kit::Slider>(kit::Rect{35, 70, 200, 20});
    slider->setMinimumValue(1);
    slider->setMaximumValue(5);
    slider->setValue(2);
    slider->addTarget(kit::ControlEvent::ValueChanged, screenAction(*this, &AddFlowerVC::updateValue));
    card.addSubview(slider);

    name = PopupTextField::make({15, 110, 240, 42}, "宝贝做了什么", this);
    card.addSubview(name);
    PopupLine::add(card, 165);

    const kit::Color red = kit::Color::rgb(255, 1, 1);
    card.addSubview(PopupCardButton::make({12, 178, 110, 42}, "取 消", red,
                                          screenAction(*this, &AddFlowerVC::PressCancel)));
    card.addSubview(PopupCardButton::make({147, 178, 110, 42}, "确 定", red,
                                          screenAction(*this, &AddFlowerVC::PressKeep)));
}

void AddFlowerVC::setTitle_(const std::string& title) {
    // view() is called first so the view, and with it titleLable, is loaded even when the title is
    // set before the pop-up appears.
    view();
    titleLable->setText(title);
    flag = title == kRewardTitle;
}

void AddFlowerVC::updateValue(kit::Control& /*sender*/) {
    // The cast truncates, so a slider value of 3.7 shows as 3. Within the 1 to 5 range the label
    // always starts with one digit.
    number_ed->setText(std::to_string(static_cast<int>(slider->value())) + "朵");
}

bool AddFlowerVC::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void AddFlowerVC::PressCancel(kit::Control& /*sender*/) {
    // The keyboard is dismissed before the delegate is told, since the delegate is what closes the
    // pop-up.
    name->resignFirstResponder();
    if (const auto delegate = Delegate_.lock())
        delegate->PressCacel();
}

void AddFlowerVC::PressKeep(kit::Control& /*sender*/) {
    name->resignFirstResponder();
    // atoi reads the leading digits and stops at the unit character, so "4朵" gives 4.
    int count = std::atoi(number_ed->text().c_str());
    std::string reason = flag ? "宝贝真棒" : "宝贝犯错了";
    // In deduction mode the count is negated, so 3 is reported as -3.
    if (!flag)
        count = -count;
    // An empty field keeps the mode's default reason.
    if (!name->text().empty())
        reason = name->text();
    if (const auto delegate = Delegate_.lock())
        delegate->PressConfirm(count, reason);
}
