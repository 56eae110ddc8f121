#include "kit/TextInputLayout.h"

#include "kit/MeasuringContext.h"
#include "kit/TextField.h"
#include "kit/TextView.h"

#include <algorithm>

namespace kit {

namespace {

// Bordered fields keep their text off the border.
constexpr double kBorderedFieldInset = 7;
constexpr double kTextViewInset = 8;
// A caret may stand this far outside the box and still count as in view (rounding of the frames).
constexpr double kTolerance = 0.5;

std::string secureDots(const std::string& text) {
    std::string dots;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80)
            dots += "\u25CF";
    return dots;
}

Rect fieldTextBox(const TextField& field) {
    Rect box = field.textRect();
    if (field.borderStyle() != TextField::BorderStyle::None && !field.background()) {
        box.x += kBorderedFieldInset;
        box.width = std::max(0.0, box.width - 2 * kBorderedFieldInset);
    }
    return box;
}

// Where an unwrapped text of that width starts in the box with the alignment, leaving room for the caret
// and the end margin after it; a text wider than the box ends there, its start out of view.
double fieldTextX(Rect box, double width, TextAlignment alignment) {
    const double end = box.maxX() - TextInputLayout::kEndMargin - TextInputLayout::kCaretWidth;
    if (alignment == TextAlignment::Center)
        return std::min(box.midX() - width / 2, end - width);
    if (alignment == TextAlignment::Right || width > end - box.x)
        return end - width;
    return box.x;
}

} // namespace

TextInputLayout TextInputLayout::of(const TextField& field) {
    TextInputLayout layout;
    layout.m_placeholder = field.text().empty();
    layout.m_shownText = layout.m_placeholder        ? field.placeholder()
                         : field.isSecureTextEntry() ? secureDots(field.text())
                                                     : field.text();
    layout.m_textBox = fieldTextBox(field);
    layout.m_style = {field.font(), field.textAlignment(), LineBreakMode::TruncateTail, 1};
    layout.m_textFrame = layout.m_textBox;
    if (!field.isEditing())
        return layout;

    const MeasuringContext context;
    const Rect box = layout.m_textBox;
    const std::string& typed = layout.m_placeholder ? std::string() : layout.m_shownText;
    const TextLayout text(context.get(), typed, {field.font(), TextAlignment::Left, LineBreakMode::Clip, 1},
                          {});
    const Size size = text.size();
    const double x = fieldTextX(box, size.width, field.textAlignment());
    if (!layout.m_placeholder) {
        layout.m_style = {field.font(), TextAlignment::Left, LineBreakMode::Clip, 1};
        layout.m_textFrame = {x, box.y, size.width, box.height};
    }
    const Rect end = text.caretAtEnd();
    layout.m_caret = Rect{x + end.x, box.y + (box.height - size.height) / 2 + end.y, kCaretWidth, end.height};
    return layout;
}

TextInputLayout TextInputLayout::of(const TextView& view) {
    TextInputLayout layout;
    layout.m_placeholder = view.text().empty();
    layout.m_shownText = layout.m_placeholder ? view.placeholder() : view.text();
    layout.m_textBox = {kTextViewInset / 2, kTextViewInset, view.bounds().width - kTextViewInset,
                        view.bounds().height - 2 * kTextViewInset};
    layout.m_style = {view.font(), view.textAlignment(), LineBreakMode::WordWrap, 0};
    layout.m_textFrame = layout.m_textBox;
    if (!view.isEditing())
        return layout;

    const MeasuringContext context;
    const Rect box = layout.m_textBox;
    const std::string& typed = layout.m_placeholder ? std::string() : layout.m_shownText;
    const Rect end = TextLayout(context.get(), typed, layout.m_style, {box.width, 0}).caretAtEnd();
    // The lines above the caret's scroll out at the top once it would fall below the box.
    const double shift = std::max(0.0, end.maxY() - box.height);
    layout.m_textFrame = {box.x, box.y - shift, box.width, box.height + shift};
    layout.m_caret = Rect{std::min(box.x + end.x, box.maxX() - kCaretWidth), box.y - shift + end.y,
                          kCaretWidth, end.height};
    return layout;
}

bool TextInputLayout::isCaretInView() const {
    if (!m_caret)
        return false;
    return m_caret->minX() >= m_textBox.minX() - kTolerance &&
           m_caret->maxX() <= m_textBox.maxX() + kTolerance &&
           m_caret->minY() >= m_textBox.minY() - kTolerance &&
           m_caret->maxY() <= m_textBox.maxY() + kTolerance;
}

} // namespace kit
