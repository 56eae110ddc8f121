/*
 * Builds the pop-up for naming a safe area and turns each tap into one call on its delegate.
 * viewDidLoad sizes the root and adds the title, dividers, six preset buttons, the text field and
 * the two action buttons. It then lays them out, and only after that gives each button a pressed
 * background sized to its frame. Every button is made by makeButton, which routes a tap to
 * pressCancel or to safeAreaCallBack. safeAreaCallBack takes a name from the field or the button
 * and ends, like pressCancel, by asking the delegate to close.
 */
#include "location/SafeAreaSelectPopWinVC.h"

#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/TextField.h"
#include "location/SafeAreaDelegate.h"
#include "platform/KeyboardAvoider.h"
#include "platform/ToastQueue.h"

namespace {

const kit::Color kLineColor = kit::Color::rgb(204, 204, 204);
const kit::Color kPressedColor = kit::Color::rgb(239, 237, 231);
// One pixel on a 2x screen.
constexpr double kHairline = 0.5;
constexpr double kMargin = 10;
constexpr double kGap = 5;
constexpr double kTitleHeight = 20;
constexpr double kFieldHeight = 35;

} // namespace

// Made on first use, so setInputText may run before viewDidLoad; the field it fills is the same
// one viewDidLoad later adds, and the text survives.
const std::shared_ptr<kit::TextField>& SafeAreaSelectPopWinVC::safeAreaInput() {
    if (!m_safeAreaInput) {
        m_safeAreaInput = std::make_shared<kit::TextField>();
        m_safeAreaInput->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
        m_safeAreaInput->setPlaceholder("输入安全区域名称");
        m_safeAreaInput->setReturnKeyType(kit::ReturnKeyType::Done);
        m_safeAreaInput->setClearButtonMode(kit::TextField::ViewMode::WhileEditing);
        m_safeAreaInput->setDelegate(this);
    }
    return m_safeAreaInput;
}

void SafeAreaSelectPopWinVC::setInputText(const std::string& text) {
    safeAreaInput()->setText(text);
}

std::shared_ptr<kit::Button> SafeAreaSelectPopWinVC::makeButton(const std::string& title, bool preset) {
    auto button = std::make_shared<kit::Button>();
    button->setTitle(title);
    button->setCornerRadius(2);
    button->setBorderWidth(kHairline);
    button->setBorderColor(kLineColor);
    if (preset) {
        button->setTitleColor(kit::Color::gray(0.5));
        button->setBackgroundColor(kit::Color::clear());
    } else {
        button->setTitleColor(kit::Color::white());
        button->setBackgroundColor(kit::Color::rgb(11, 200, 240));
    }
    // The handler holds only a weak pointer: the button lives in the controller's view, so a
    // strong capture would keep the controller alive through its own button. shared_from_this
    // needs the controller already owned by a shared_ptr.
    const auto weakSelf = std::weak_ptr<SafeAreaSelectPopWinVC>(
        std::static_pointer_cast<SafeAreaSelectPopWinVC>(shared_from_this()));
    // The route is chosen once from the title: only a button titled "取消" cancels; every other
    // button, presets and "确定" alike, reports a name.
    const bool cancels = title == "取消";
    button->addTarget(kit::ControlEvent::TouchUpInside, [weakSelf, cancels](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            cancels ? self->pressCancel(sender) : self->safeAreaCallBack(sender);
    });
    // makeButton adds the button itself, so viewDidLoad does not add the buttons again.
    view()->addSubview(button);
    return button;
}

void SafeAreaSelectPopWinVC::viewDidLoad() {
    const kit::ViewPtr root = view();
    const kit::Point origin = root->frame().origin();
    root->setFrame({origin.x, origin.y, kSize.width, kSize.height});
    root->setBackgroundColor(kit::Color::white());
    root->setCornerRadius(6);
    root->setClipsToBounds(true);
    root->setBorderWidth(kHairline);
    root->setBorderColor(kLineColor);

    m_titleV = std::make_shared<kit::Label>(kit::Rect{}, "区域名称");
    root->addSubview(m_titleV);
    m_divider1 = std::make_shared<kit::View>();
    m_divider1->setBackgroundColor(kLineColor);
    root->addSubview(m_divider1);
    // kPresets and m_presetButtons hold six entries each, indexed together; layOut puts indices 0
    // to 2 in the first row and 3 to 5 in the second.
    for (std::size_t i = 0; i < m_presetButtons.size(); ++i)
        m_presetButtons[i] = makeButton(kPresets[i], true);
    root->addSubview(safeAreaInput());
    m_divider2 = std::make_shared<kit::View>();
    m_divider2->setBackgroundColor(kLineColor);
    root->addSubview(m_divider2);
    m_okBtn = makeButton("确定", false);
    m_cancleBtn = makeButton("取消", false);
    layOut();
    // Must follow layOut: the pressed image takes the button's current frame size, which is zero
    // before layout.
    setPressedBackgrounds();
    platform::KeyboardAvoider::shared().avoid(root);
}

// The column, rows and dividers as the pop-up's constraints place them: everything 5 points apart, the
// three button rows sharing what the title, dividers and field leave of the height.
void SafeAreaSelectPopWinVC::layOut() {
    const double width = kSize.width;
    // These fixed parts add up to 106 points, leaving 92 of the 198-point height. Each of the
    // three button rows is therefore about 30.67 high. Each column is (270 - 40) / 3, about 76.67
    // wide. The last row ends at 188, one margin above the bottom.
    const double fixed = kMargin + kTitleHeight + kGap + kHairline + kGap + kGap + kGap + kFieldHeight +
                         kGap + kHairline + kGap + kMargin;
    const double rowHeight = (kSize.height - fixed) / 3;
    const double columnWidth = (width - 4 * kMargin) / 3;
    m_titleV->setFrame({kMargin, kMargin, width - 2 * kMargin, kTitleHeight});
    double y = kMargin + kTitleHeight + kGap;
    m_divider1->setFrame({0, y, width, kHairline});
    y += kHairline + kGap;
    auto placeRow = [&](std::initializer_list<std::shared_ptr<kit::Button>> row) {
        double x = kMargin;
        for (const auto& button : row) {
            button->setFrame({x, y, columnWidth, rowHeight});
            x += columnWidth + kMargin;
        }
        y += rowHeight + kGap;
    };
    placeRow({m_presetButtons[0], m_presetButtons[1], m_presetButtons[2]});
    placeRow({m_presetButtons[3], m_presetButtons[4], m_presetButtons[5]});
    m_safeAreaInput->setFrame({kMargin, y, width - 2 * kMargin, kFieldHeight});
    y += kFieldHeight + kGap;
    m_divider2->setFrame({0, y, width, kHairline});
    y += kHairline + kGap;
    // Two halves and three margins: (270 - 30) / 2 = 120 each, so "取消" starts at x = 130.
    const double halfWidth = (width - 3 * kMargin) / 2;
    m_okBtn->setFrame({kMargin, y, halfWidth, rowHeight});
    m_cancleBtn->setFrame({2 * kMargin + halfWidth, y, halfWidth, rowHeight});
}

void SafeAreaSelectPopWinVC::setPressedBackgrounds() {
    std::vector<std::shared_ptr<kit::Button>> buttons(m_presetButtons.begin(), m_presetButtons.end());
    buttons.push_back(m_okBtn);
    buttons.push_back(m_cancleBtn);
    for (const auto& button : buttons)
        button->setBackgroundImage(kit::Image::filled(kPressedColor, button->frame().size()),
                                   kit::ControlState::Highlighted);
}

void SafeAreaSelectPopWinVC::safeAreaCallBack(kit::Control& sender) {
    const auto& button = static_cast<kit::Button&>(sender);
    // "确定" takes the field's text; a preset takes its own title.
    const std::string name = &sender == m_okBtn.get() ? m_safeAreaInput->text() : button.title();
    // An empty name keeps the pop-up open and only shows a toast; with "确定" this happens whenever
    // the field is empty.
    if (name.empty()) {
        platform::ToastQueue::shared().show(*view(), "安全区域不能为空");
        return;
    }
    // pressCancel asks the delegate to close, which may drop the last owner of this controller;
    // the local shared_ptr keeps it alive until the name has been handed over.
    const auto protector = shared_from_this();
    pressCancel(sender);
    if (auto target = m_delegate.lock())
        target->safeAreaCallBack(name);
}

void SafeAreaSelectPopWinVC::pressCancel(kit::Control& /*sender*/) {
    kit::log("=============");
    // Ends editing before closing, so the keyboard does not outlive the pop-up; without a live
    // delegate nothing closes.
    view()->endEditing(true);
    if (auto target = m_delegate.lock())
        target->close();
}

bool SafeAreaSelectPopWinVC::textFieldShouldReturn(kit::TextField& field) {
    // The return key only hides the keyboard; it does not submit the name, which still needs "确定".
    field.resignFirstResponder();
    return true;
}
