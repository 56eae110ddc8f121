#include "kit/Canvas.h"
#include "kit/Image.h"
#include "kit/KitPainters.h"
#include "kit/TextField.h"
#include "kit/TextView.h"
#include "kit/ViewPainters.h"

#include <algorithm>

namespace kit {

namespace {

const Color kPlaceholderColor = Color::gray(0.7);
const Color kFieldBorder = Color::rgb(204, 204, 204);
constexpr double kTextViewInset = 8;
// Bordered fields keep their text off the border.
constexpr double kBorderedFieldInset = 7;

// What a person sees of the text: dots for a password.
std::string shownText(const TextInput& input) {
    if (!input.isSecureTextEntry())
        return input.text();
    std::string dots;
    for (unsigned char byte : input.text())
        if ((byte & 0xC0) != 0x80)
            dots += "\u25CF";
    return dots;
}

void paintTextField(const TextField& field, Canvas& canvas) {
    const Rect box{0, 0, field.bounds().width, field.bounds().height};
    if (field.background()) {
        canvas.drawImage(*field.background(), box);
    } else {
        switch (field.borderStyle()) {
        case TextField::BorderStyle::Line:
            canvas.stroke(box, Color::black(), 1);
            break;
        case TextField::BorderStyle::Bezel:
            canvas.stroke(box, Color::gray(0.5), 1);
            break;
        case TextField::BorderStyle::RoundedRect:
            canvas.fill(box, Color::white(), 5);
            canvas.stroke(box, kFieldBorder, 1, 5);
            break;
        case TextField::BorderStyle::None:
            break;
        }
    }
    Rect textBox = field.textRect();
    if (field.borderStyle() != TextField::BorderStyle::None && !field.background()) {
        textBox.x += kBorderedFieldInset;
        textBox.width = std::max(0.0, textBox.width - 2 * kBorderedFieldInset);
    }
    const bool empty = field.text().empty();
    const TextStyle style{field.font(), field.textAlignment(), LineBreakMode::Clip, 1};
    canvas.drawText(empty ? field.placeholder() : shownText(field), style,
                    empty ? kPlaceholderColor : field.textColor(), textBox);
}

void paintTextView(const TextView& view, Canvas& canvas) {
    const Rect box{kTextViewInset / 2, kTextViewInset, view.bounds().width - kTextViewInset,
                   view.bounds().height - 2 * kTextViewInset};
    const bool empty = view.text().empty();
    const std::string& text = empty ? view.placeholder() : view.text();
    const TextStyle style{view.font(), view.textAlignment(), LineBreakMode::WordWrap, 0};
    canvas.drawText(text, style, empty ? kPlaceholderColor : view.textColor(), box,
                    Canvas::TextPlacement::Top);
}

} // namespace

void addTextInputPainters(ViewPainters& painters) {
    painters.add<TextField>(paintTextField);
    painters.add<TextView>(paintTextView);
}

} // namespace kit
