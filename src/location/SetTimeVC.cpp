/*
 * Builds the interval pop-up: a title, a red line, a status label, a slider from 30 to 60 minutes
 * and two buttons. The label is refreshed when a touch ends inside the slider. "确 定" reports the
 * slider's value in whole minutes to the delegate and "取 消" reports a cancel; neither closes the
 * pop-up.
 */
#include "location/SetTimeVC.h"

#include "common/FuncPublic.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Slider.h"
#include "location/SetTimeDelegate.h"

namespace {

constexpr int kLeftAligned = 2;

// E.g. 45 gives the fixed sentence ending in "45分钟".
std::string intervalText(int minutes) {
    return "区间为30分钟~1小时，当前为" + std::to_string(minutes) + "分钟";
}

} // namespace

void SetTimeVC::viewDidLoad() {
    const kit::ViewPtr root = view();
    const kit::Point origin = root->frame().origin();
    root->setFrame({origin.x, origin.y, kSize.width, kSize.height});
    root->setCornerRadius(6);
    root->setClipsToBounds(true);
    // A white cover over the whole root gives the pop-up its background, clipped to the rounded
    // corners.
    auto cover = std::make_shared<kit::View>(kit::Rect{0, 0, kSize.width, kSize.height});
    cover->setBackgroundColor(kit::Color::white());
    root->addSubview(cover);

    constexpr int kCentred = 1;
    FuncPublic::InstanceLabel("设置定位间隔", {0, 8, 270, 28}, {0, 8, 270, 28}, "Arial-BoldMT", 1, 1, 1, 17,
                              *root, 1, -1, kCentred);
    auto line = std::make_shared<kit::View>(kit::Rect{0, 44, 270, 1});
    line->setBackgroundColor(kit::Color::rgb(255, 0, 0));
    root->addSubview(line);
    // Starts at 30 to match the slider's starting value.
    m_text_label = FuncPublic::InstanceLabel(intervalText(30), {20, 45, 230, 50}, {20, 45, 230, 50}, "Arial",
                                             1, 1, 1, 15, *root, 1, -1, kLeftAligned);

    const auto weakSelf = std::weak_ptr<SetTimeVC>(std::static_pointer_cast<SetTimeVC>(shared_from_this()));
    // Wraps a member function in a handler that holds only a weak pointer, so controls kept by the
    // view do not keep the controller alive; once the controller is gone a tap does nothing.
    auto action = [weakSelf](void (SetTimeVC::*method)(kit::Control&)) {
        return [weakSelf, method](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                ((*self).*method)(sender);
        };
    };
    auto button = [&](const std::string& title, kit::Rect frame, void (SetTimeVC::*method)(kit::Control&)) {
        auto made = std::make_shared<kit::Button>(frame);
        made->setTitle(title);
        made->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 17));
        made->setTitleColor(kit::Color::rgb(255, 1, 1));
        made->setBackgroundColor(kit::Color::rgb(249, 249, 249));
        made->setCornerRadius(6);
        made->setBorderWidth(0.5);
        made->setBorderColor(kit::Color::rgb(166, 166, 166));
        made->addTarget(kit::ControlEvent::TouchUpInside, action(method));
        root->addSubview(made);
    };
    button("取 消", {12, 118, 110, 42}, &SetTimeVC::PressCancel);
    button("确 定", {147, 118, 110, 42}, &SetTimeVC::PressKeep);

    m_pageSlider = std::make_shared<kit::Slider>(kit::Rect{20, 87, 230, 20});
    m_pageSlider->setTag(kSliderTag);
    m_pageSlider->setMinimumValue(30);
    m_pageSlider->setMaximumValue(60);
    m_pageSlider->setValue(30);
    m_pageSlider->addTarget(kit::ControlEvent::TouchUpInside, action(&SetTimeVC::slidingEnded));
    root->addSubview(m_pageSlider);
}

void SetTimeVC::slidingEnded(kit::Control& /*sender*/) {
    // The value is truncated to whole minutes: 45.8 shows as 45, the same number PressKeep
    // reports.
    m_text_label->setText(intervalText(static_cast<int>(m_pageSlider->value())));
}

void SetTimeVC::PressKeep(kit::Control& /*sender*/) {
    if (auto target = m_Delegate.lock())
        target->PressConfirm(static_cast<int>(m_pageSlider->value()));
}

void SetTimeVC::PressCancel(kit::Control& /*sender*/) {
    if (auto target = m_Delegate.lock())
        target->PressCacel();
}
