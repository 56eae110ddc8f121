/*
 * Describes an action sheet's buttons and lays them out. buttonTitles fixes the index order
 * (destructive, others, cancel) that cancelButtonIndex, buildContent and the delegate's index all
 * share. buildContent stacks the title and buttons up from the bottom of the bounds, and
 * tellDelegate passes a press on while the delegate still exists.
 */
#include "platform/ActionSheet.h"

#include "kit/Application.h"
#include "kit/Label.h"

namespace platform {

namespace {
constexpr double kMargin = 8;
constexpr double kButtonHeight = 44;
constexpr double kTitleHeight = 36;
} // namespace

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : DialogView(std::move(title)), m_delegate(std::move(delegate)),
      m_cancelButtonTitle(std::move(cancelButtonTitle)),
      m_destructiveButtonTitle(std::move(destructiveButtonTitle)),
      m_otherButtonTitles(std::move(otherButtonTitles)) {
}

std::vector<std::string> ActionSheet::buttonTitles() const {
    std::vector<std::string> titles;
    if (m_destructiveButtonTitle)
        titles.push_back(*m_destructiveButtonTitle);
    titles.insert(titles.end(), m_otherButtonTitles.begin(), m_otherButtonTitles.end());
    if (m_cancelButtonTitle)
        titles.push_back(*m_cancelButtonTitle);
    return titles;
}

int ActionSheet::cancelButtonIndex() const {
    // The cancel title is appended last in buttonTitles, so its index is the last one; -1 means
    // there is no cancel button.
    return m_cancelButtonTitle ? numberOfButtons() - 1 : -1;
}

void ActionSheet::showInView(kit::View& view) {
    // The sheet rises where the keyboard lies: the field being edited gives it up.
    kit::Application::shared().endEditing();
    present(&view);
}

// A column at the bottom: the title, the buttons (the destructive one in red), and the cancel button
// apart below them.
void ActionSheet::buildContent() {
    const kit::Rect area = bounds();
    const double width = area.width - 2 * kMargin;
    const int count = numberOfButtons();
    const int cancel = cancelButtonIndex();
    const double titleHeight = title().empty() ? 0 : kTitleHeight;
    // The column is measured first so that y can start high enough for everything to end one
    // margin above the bottom. Example: maxY 480, a title, a destructive button, two others and a
    // cancel button give count 4, cancel 3, a column of 36 + 3 × 44 = 168 and a cancel part of 8 +
    // 44 = 52, so y starts at 480 − 8 − 52 − 168 = 252.
    const double columnHeight = titleHeight + kButtonHeight * (count - (cancel >= 0 ? 1 : 0));
    const double cancelHeight = cancel >= 0 ? kMargin + kButtonHeight : 0;
    double y = area.maxY() - kMargin - cancelHeight - columnHeight;
    if (!title().empty()) {
        auto label = std::make_shared<kit::Label>(kit::Rect{kMargin, y, width, kTitleHeight}, title());
        label->setFont(kit::Font::systemFont(13));
        label->setTextColor(kit::Color::gray(0.5));
        label->setTextAlignment(kit::TextAlignment::Center);
        label->setBackgroundColor(kit::Color::white());
        addSubview(label);
        y += kTitleHeight;
    }
    for (int i = 0; i < count; ++i) {
        // This gap is the margin counted in cancelHeight: in the example the cancel button goes at
        // 420 + 8 = 428 and ends at 472.
        if (i == cancel)
            y += kMargin;
        auto button = makeButton(i, {kMargin, y, width, kButtonHeight});
        if (i == destructiveButtonIndex())
            button->setTitleColor(kit::Color::rgb(255, 59, 48));
        addSubview(button);
        y += kButtonHeight;
    }
}

void ActionSheet::tellDelegate(int index) {
    // The delegate is held weakly; once it is gone the press reaches nobody.
    if (auto delegate = m_delegate.lock())
        delegate->actionSheet(*this, index);
}

} // namespace platform
