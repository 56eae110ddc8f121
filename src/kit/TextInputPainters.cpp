/*
 * Draws text fields and text views. addTextInputPainters registers one painter per input type;
 * each first draws what belongs to its type, such as a field's background image or border, and
 * then passes the layout from TextInputLayout::of to paintText. paintText clips the text to the
 * layout's box inside a saved canvas state, and it draws the placeholder in a light gray instead
 * of the input's text colour.
 */
#include "kit/Canvas.h"
#include "kit/Image.h"
#include "kit/KitPainters.h"
#include "kit/TextField.h"
#include "kit/TextInputLayout.h"
#include "kit/TextView.h"
#include "kit/ViewPainters.h"

namespace kit {

namespace {

const Color kPlaceholderColor = Color::gray(0.7);
const Color kFieldBorder = Color::rgb(204, 204, 204);

// The text (or placeholder) where its layout puts it, cut at its box, and the caret while editing.
void paintText(const TextInputLayout& layout, Color textColor, Canvas& canvas,
               Canvas::TextPlacement placement) {
    {
        // The clip lasts only as long as `saved`, so the caret filled below is not cut to the text
        // box.
        Canvas::Saved saved(canvas);
        canvas.clip(layout.textBox());
        canvas.drawText(layout.shownText(), layout.style(),
                        layout.showsPlaceholder() ? kPlaceholderColor : textColor, layout.textFrame(),
                        placement);
    }
    if (layout.caret())
        canvas.fill(*layout.caret(), defaultTintColor());
}

void paintTextField(const TextField& field, Canvas& canvas) {
    const Rect box{0, 0, field.bounds().width, field.bounds().height};
    // A background image takes the place of any border; TextInputLayout also drops the bordered
    // inset when a background is set.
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
        // A white fill and a light stroke, both with a 5-point corner radius.
        case TextField::BorderStyle::RoundedRect:
            canvas.fill(box, Color::white(), 5);
            canvas.stroke(box, kFieldBorder, 1, 5);
            break;
        case TextField::BorderStyle::None:
            break;
        }
    }
    paintText(TextInputLayout::of(field), field.textColor(), canvas, Canvas::TextPlacement::Centred);
}

void paintTextView(const TextView& view, Canvas& canvas) {
    paintText(TextInputLayout::of(view), view.textColor(), canvas, Canvas::TextPlacement::Top);
}

} // namespace

void addTextInputPainters(ViewPainters& painters) {
    painters.add<TextField>(paintTextField);
    painters.add<TextView>(paintTextView);
}

} // namespace kit
