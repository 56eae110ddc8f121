/*
 * Builds an alert's content: buttonTitles puts the cancel title at index 0 and the others after
 * it. The optional text field comes from the style. buildContent measures each text line and
 * stacks title, message, field and buttons in a box centred in the bounds. tellDelegate passes a
 * press on while the delegate still exists.
 */
#include "platform/AlertView.h"

#include "kit/Application.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"
#include "kit/Window.h"

namespace platform {

namespace {
constexpr double kPadding = 16;
constexpr double kSpacing = 6;
constexpr double kFieldHeight = 28;
constexpr double kButtonHeight = 44;
const kit::Font kTitleFont = kit::Font::boldSystemFont(17);
const kit::Font kMessageFont = kit::Font::systemFont(13);

std::shared_ptr<kit::Label> textLine(const std::string& text, const kit::Font& font, double y,
                                     double height) {
    auto label =
        std::make_shared<kit::Label>(kit::Rect{kPadding, y, AlertView::kWidth - 2 * kPadding, height}, text);
    label->setFont(font);
    // Zero lines lets the text wrap over the measured height.
    label->setNumberOfLines(0);
    label->setTextAlignment(kit::TextAlignment::Center);
    return label;
}
} // namespace

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : DialogView(std::move(title)), m_message(std::move(message)), m_delegate(std::move(delegate)),
      m_cancelButtonTitle(std::move(cancelButtonTitle)), m_otherButtonTitles(std::move(otherButtonTitles)) {
}

int AlertView::addButtonWithTitle(std::string title) {
    m_otherButtonTitles.push_back(std::move(title));
    // The new title is last in buttonTitles, so its index counts the cancel button when there is
    // one.
    return numberOfButtons() - 1;
}

void AlertView::setAlertViewStyle(Style style) {
    m_style = style;
    // A field that already exists is kept when the plain style is set again, which is how its text
    // survives between showings; only the default style drops it.
    if (style == Style::PlainTextInput && !m_textField) {
        m_textField = std::make_shared<kit::TextField>();
        m_textField->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    } else if (style == Style::Default) {
        m_textField = nullptr;
    }
}

std::vector<std::string> AlertView::buttonTitles() const {
    std::vector<std::string> titles;
    if (m_cancelButtonTitle)
        titles.push_back(*m_cancelButtonTitle);
    titles.insert(titles.end(), m_otherButtonTitles.begin(), m_otherButtonTitles.end());
    return titles;
}

void AlertView::show() {
    auto window = kit::Application::shared().keyWindow();
    present(window.get());
}

// A white box in the middle: title, message, the field, then the buttons, side by side when there are
// two and one under the other otherwise.
void AlertView::buildContent() {
    const kit::TextMeasurer& measurer = kit::Runtime::current().textMeasurer();
    const double textWidth = kWidth - 2 * kPadding;
    auto box = std::make_shared<kit::View>();
    box->setBackgroundColor(kit::Color::gray(0.97));
    box->setCornerRadius(8);
    box->setClipsToBounds(true);
    double y = kPadding;
    if (!title().empty()) {
        const double height = measurer.sizeOf(title(), kTitleFont, textWidth).height;
        box->addSubview(textLine(title(), kTitleFont, y, height));
        y += height + kSpacing;
    }
    if (!m_message.empty()) {
        const double height = measurer.sizeOf(m_message, kMessageFont, textWidth).height;
        box->addSubview(textLine(m_message, kMessageFont, y, height));
        y += height + kSpacing;
    }
    if (m_textField) {
        m_textField->setFrame({kPadding, y, textWidth, kFieldHeight});
        box->addSubview(m_textField);
        y += kFieldHeight + kSpacing;
    }
    // The spacing after the last element is replaced by the padding, so the buttons sit one
    // padding below the content.
    y += kPadding - kSpacing;
    const int count = numberOfButtons();
    const bool sideBySide = count == 2;
    for (int i = 0; i < count; ++i) {
        // Example: a 21-high title and a 32-high message bring y to 16 + 27 + 38 = 81, then 91.
        // Two buttons sit side by side at x 0 and 135, each 135 wide. Three are stacked at 91, 135
        // and 179.
        const kit::Rect frame = sideBySide ? kit::Rect{kWidth / 2 * i, y, kWidth / 2, kButtonHeight}
                                           : kit::Rect{0, y + kButtonHeight * i, kWidth, kButtonHeight};
        box->addSubview(makeButton(i, frame));
    }
    // For the examples this is 135 with two buttons and 223 with three; with no buttons the box
    // ends at y.
    const double height = y + kButtonHeight * (sideBySide ? 1 : count);
    const kit::Rect area = bounds();
    box->setFrame({area.midX() - kWidth / 2, area.midY() - height / 2, kWidth, height});
    addSubview(box);
}

void AlertView::tellDelegate(int index) {
    if (auto delegate = m_delegate.lock())
        delegate->alertView(*this, index);
}

} // namespace platform
