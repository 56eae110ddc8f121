/*
 * Builds the controls of the account screens' one-column form. Each factory styles a new control,
 * tags it, adds it to the given parent and returns it, so the caller and the parent both hold it.
 * Frames come from row and besideRow, which stack rows down a fixed column. A control beside a row
 * takes the room that row left free at its right end.
 */
#include "account/AccountForm.h"

#include "common/KeyboardHideTap.h"

namespace account {

namespace {

// Left edge of every row: with the 280-wide column, rows span x from 20 to 300.
constexpr double kMargin = 20;
constexpr double kColumnWidth = 280;
constexpr double kFirstRowTop = 30;
// The step between row tops is kRowHeight + kRowGap, 44 + 12 = 56.
constexpr double kRowGap = 12;
constexpr double kGapBeside = 10;
constexpr double kFontSize = 16;
constexpr double kCornerRadius = 2;
const kit::Color kScreenColor = kit::Color::rgb(249, 249, 249);
const kit::Color kButtonColor = kit::Color::rgb(11, 200, 240);
const kit::Color kRowBorderColor = kit::Color::rgb(221, 221, 221);

// Shared by text fields and value rows, so both kinds of row get the same white fill, thin grey
// border and corner.
void styleRow(kit::View& row) {
    row.setBackgroundColor(kit::Color::white());
    row.setBorderWidth(0.5);
    row.setBorderColor(kRowBorderColor);
    row.setCornerRadius(kCornerRadius);
}

// Sets the tag before adding the view, so the parent can find it by tag as soon as it holds it.
// Returns the pointer typed as T so callers keep the concrete control type.
template <class T> std::shared_ptr<T> added(kit::View& parent, std::shared_ptr<T> view, int tag) {
    view->setTag(tag);
    parent.addSubview(view);
    return view;
}

} // namespace

void AccountForm::prepare(kit::ViewController& screen) {
    screen.setEdgesForExtendedLayout(kit::RectEdge::None);
    const kit::ViewPtr view = screen.view();
    view->setBackgroundColor(kScreenColor);
    KeyboardHideTap::addTo(*view);
}

kit::Rect AccountForm::row(int index, double trailingRoom) {
    // Trailing room of 0 or less takes the full column; otherwise the gap is also removed. For
    // example, trailingRoom 80 gives 280 - 80 - 10 = 190.
    const double width = trailingRoom > 0 ? kColumnWidth - trailingRoom - kGapBeside : kColumnWidth;
    // Row 2 has its top at 30 + 2 * 56 = 142.
    return {kMargin, kFirstRowTop + index * (kRowHeight + kRowGap), width, kRowHeight};
}

kit::Rect AccountForm::besideRow(int index, double width) {
    const kit::Rect rowFrame = row(index);
    // Right-aligned to the full column: width 80 at row 1 gives x = 20 + 280 - 80 = 220 and y =
    // 86. A row built with trailingRoom 80 ends at 20 + 190 = 210, so the 10-point gap lies
    // between them.
    return {rowFrame.x + rowFrame.width - width, rowFrame.y, width, kRowHeight};
}

std::shared_ptr<kit::TextField> AccountForm::field(kit::View& parent, kit::Rect frame,
                                                   const std::string& placeholder, int tag,
                                                   kit::KeyboardType keyboard) {
    auto field = std::make_shared<kit::TextField>(frame);
    styleRow(*field);
    field->setPlaceholder(placeholder);
    field->setFont(kit::Font::systemFont(kFontSize));
    field->setKeyboardType(keyboard);
    field->setClearButtonMode(kit::TextField::ViewMode::WhileEditing);
    // A 10-wide blank left view, always shown, moves the text and placeholder in from the row's
    // border.
    field->setLeftView(std::make_shared<kit::View>(kit::Rect{0, 0, 10, kRowHeight}));
    field->setLeftViewMode(kit::TextField::ViewMode::Always);
    return added(parent, std::move(field), tag);
}

std::shared_ptr<kit::TextField> AccountForm::secureField(kit::View& parent, kit::Rect frame,
                                                         const std::string& placeholder, int tag) {
    // Built on field, so styling, tagging and adding are already done, with the default keyboard.
    auto secure = field(parent, frame, placeholder, tag);
    secure->setSecureTextEntry(true);
    secure->setAutocorrectionEnabled(false);
    return secure;
}

std::shared_ptr<kit::Label> AccountForm::valueRow(kit::View& parent, kit::Rect frame, int tag) {
    auto label = std::make_shared<kit::Label>(frame);
    styleRow(*label);
    label->setFont(kit::Font::systemFont(kFontSize));
    label->setTextAlignment(kit::TextAlignment::Center);
    return added(parent, std::move(label), tag);
}

std::shared_ptr<kit::Button> AccountForm::button(kit::View& parent, kit::Rect frame, const std::string& title,
                                                 int tag, kit::Control::Action action) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setBackgroundColor(kButtonColor);
    button->setCornerRadius(kCornerRadius);
    button->setTitle(title);
    button->setTitleColor(kit::Color::white());
    button->titleLabel().setFont(kit::Font::systemFont(kFontSize));
    button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
    return added(parent, std::move(button), tag);
}

std::shared_ptr<kit::Button> AccountForm::linkButton(kit::View& parent, kit::Rect frame,
                                                     const std::string& title, int tag,
                                                     kit::Control::Action action) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(kButtonColor);
    // The link has a smaller 14-point title and no fill, unlike button.
    button->titleLabel().setFont(kit::Font::systemFont(14));
    button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Right);
    button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
    return added(parent, std::move(button), tag);
}

} // namespace account
