/*
 * Runs the red-flower target pop-up: a card 270 points wide whose scroll view holds two pages side
 * by side, with the user's own scrolling turned off so only the buttons change the page. The first
 * page takes a flower count from a slider and a wish from a text field. "确 定" there checks the
 * wish, copies both onto the second page and slides to it. "修 改" slides back with the choices
 * kept. The second page's "确 定" checks the wish again and hands count and wish to the weakly held
 * delegate, which closes the pop-up; cancel only tells the delegate.
 */
#include "growth/SetTargetVC.h"

#include "common/FuncPublic.h"
#include "common/PopupCardButton.h"
#include "common/PopupLine.h"
#include "common/PopupTextField.h"
#include "common/ScreenAction.h"
#include "kit/Runtime.h"
#include "kit/TextFit.h"

namespace {

// The reward text keeps 10 points from each card edge and starts at 25 points, shrinking to no
// less than 13 for long wishes.
constexpr double kRewardMargin = 10;
constexpr double kRewardFontSize = 25;
constexpr double kSmallestRewardFontSize = 13;

// For example 50 gives "目标50朵".
std::string targetText(int count) {
    return "目标" + std::to_string(count) + "朵";
}

} // namespace

void SetTargetVC::loadView() {
    auto card = std::make_shared<kit::View>(kit::Rect{0, 0, kPageWidth, 230});
    // Clipping hides whichever page lies outside the card.
    card->setClipsToBounds(true);
    card->setCornerRadius(6);
    card->setBackgroundColor(kit::Color::white());
    setView(card);
}

void SetTargetVC::viewDidLoad() {
    background = std::make_shared<kit::ScrollView>(view()->bounds());
    // Two card widths, one per page; an offset of kPageWidth shows the second.
    background->setContentSize({2 * kPageWidth, 230});
    background->setShowsHorizontalScrollIndicator(false);
    // Only the buttons move between the pages.
    background->setScrollEnabled(false);
    view()->addSubview(background);
    buildChoicePage(*background);
    buildReviewPage(*background);
}

void SetTargetVC::buildChoicePage(kit::View& page) {
    const kit::Rect title{0, 8, 270, 28};
    FuncPublic::InstanceLabel("设定红花目标", title, title, "Arial-BoldMT", 1, 1, 1, 17, page, 1, 0, 1);
    PopupLine::add(page, 40);
    const kit::Rect target{10, 42, 270, 28};
    number_ed =
        FuncPublic::InstanceLabel(targetText(50), target, target, "Arial-BoldMT", 1, 1, 1, 17, page, 1, 0, 2);

    // The slider runs from 0 to 100, and each change rewrites the count label.
    slider = std::make_shared<kit::Slider>(kit::Rect{35, 70, 200, 20});
    slider->setMinimumValue(0);
    slider->setMaximumValue(100);
    slider->setValue(50);
    slider->addTarget(kit::ControlEvent::ValueChanged, screenAction(*this, &SetTargetVC::updateValue));
    page.addSubview(slider);

    // This screen is the field's delegate, so the return key only lowers the keyboard.
    name = PopupTextField::make({15, 110, 240, 42}, "满足宝贝一个愿望", this);
    page.addSubview(name);
    PopupLine::add(page, 165);

    const kit::Color teal = kit::Color::rgb(1, 130, 130);
    page.addSubview(PopupCardButton::make({12, 178, 110, 42}, "取 消", teal,
                                          screenAction(*this, &SetTargetVC::PressCancel)));
    page.addSubview(PopupCardButton::make({147, 178, 110, 42}, "确 定", teal,
                                          screenAction(*this, &SetTargetVC::PressMove)));
}

void SetTargetVC::buildReviewPage(kit::View& page) {
    // The second page's coordinates start at 270; the icon at 385 sits centred, since (270 - 40) /
    // 2 is 115.
    const kit::Rect icon{385, 6, 40, 40};
    FuncPublic::InstanceImageView("big_red_flower_icon", "big_red_flower_icon", "png", icon, icon, page, 0);
    const kit::Rect target{270, 60, 270, 42};
    TargetLabel =
        FuncPublic::InstanceLabel(targetText(50), target, target, "Arial", 1, 1, 1, 30, page, 1, 0, 1);
    // The wish takes the room between the target and the buttons, clear of the card's edges.
    const kit::Rect reward{270 + kRewardMargin, 106, kPageWidth - 2 * kRewardMargin, 68};
    rewardLabel = FuncPublic::InstanceLabel("完成后奖励", reward, reward, "Arial", 1, 1, 1, kRewardFontSize,
                                            page, 1, 0, 1);
    page.addSubview(PopupCardButton::make({282, 178, 110, 42}, "修 改", kit::Color::rgb(1, 130, 130),
                                          screenAction(*this, &SetTargetVC::PressBack)));
    page.addSubview(PopupCardButton::make({417, 178, 110, 42}, "确 定", kit::Color::rgb(255, 1, 1),
                                          screenAction(*this, &SetTargetVC::PressKeep)));
}

void SetTargetVC::updateValue(kit::Control& /*sender*/) {
    // The slider value is cut to a whole number: 37.8 shows as 37.
    number_ed->setText(targetText(chosenTarget()));
}

bool SetTargetVC::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void SetTargetVC::PressCancel(kit::Control& /*sender*/) {
    name->resignFirstResponder();
    // With the delegate gone, cancel does nothing beyond lowering the keyboard.
    if (const auto delegate = Delegate_.lock())
        delegate->PressCacelone();
}

bool SetTargetVC::wishGiven() {
    name->resignFirstResponder();
    // The keyboard is lowered first; the answer is Validate's verdict on the wish text.
    return FuncPublic::Validate(name->text(), 3, "愿望", *this);
}

void SetTargetVC::PressMove() {
    if (!wishGiven())
        return;
    // The count is read from the slider again at this moment, so the second page always matches
    // the first.
    TargetLabel->setText(targetText(chosenTarget()));
    showReward("完成后奖励:" + name->text());
    background->setContentOffset({kPageWidth, 0}, true);
}

// A long wish is drawn smaller, down to a size still read with ease, so that it shows whole; one longer
// still ends with "…" on the last line the room holds.
void SetTargetVC::showReward(const std::string& text) {
    // The font and line count come from fitting the text into the label's own size, between 25 and
    // 13 points.
    const kit::FittedText fitted = kit::shrinkToFit(kit::Runtime::current().textMeasurer(), text,
                                                    kit::Font::named("Arial", kRewardFontSize),
                                                    rewardLabel->bounds().size(), kSmallestRewardFontSize);
    rewardLabel->setText(text);
    rewardLabel->setFont(fitted.font);
    rewardLabel->setNumberOfLines(fitted.numberOfLines);
    rewardLabel->setLineBreakMode(kit::LineBreakMode::TruncateTail);
}

void SetTargetVC::PressBack() {
    // Going back keeps the slider and the wish as they were.
    background->setContentOffset({0, 0}, true);
}

void SetTargetVC::PressKeep(kit::Control& /*sender*/) {
    if (!wishGiven())
        return;
    // The delegate gets the bare wish, without the "完成后奖励:" shown on the card.
    if (const auto delegate = Delegate_.lock())
        delegate->PressConfirmtwo(chosenTarget(), name->text());
}
