#include "kit/Canvas.h"
#include "kit/DatePicker.h"
#include "kit/KitPainters.h"
#include "kit/PickerView.h"
#include "kit/ViewPainters.h"

#include <cmath>
#include <string>

namespace kit {

namespace {

const Color kSelectionBand = Color::rgb(240, 240, 244);
const Color kSelectionLine = Color::rgb(200, 199, 204);
const Color kSelectedText = Color::black();
const Color kOtherText = Color::rgb(160, 160, 166);
const Font kWheelFont = Font::systemFont(21);

// The band behind the selected row and the lines along its edges, across the whole wheel.
void drawSelection(Canvas& canvas, double width, Rect row) {
    if (row.isEmpty())
        return;
    canvas.fill({0, row.minY(), width, row.height}, kSelectionBand);
    canvas.line({0, row.minY() + 0.25}, {width, row.minY() + 0.25}, kSelectionLine, 0.5);
    canvas.line({0, row.maxY() - 0.25}, {width, row.maxY() - 0.25}, kSelectionLine, 0.5);
}

// Whether a row lies nearest the middle band of its wheel.
bool nearestMiddle(Rect row, Rect middle) {
    const double off = row.minY() - middle.minY();
    return off > -row.height / 2 && off <= row.height / 2;
}

void drawRowText(Canvas& canvas, const std::string& text, Rect row, bool selected) {
    const TextStyle style{kWheelFont, TextAlignment::Center, LineBreakMode::TruncateTail, 1};
    canvas.drawText(text, style, selected ? kSelectedText : kOtherText, row);
}

// Row views draw themselves as subviews; rows given only as titles are drawn here. The row nearest the
// middle is drawn as the selected one, also while a finger turns the wheel.
void paintPickerView(const PickerView& picker, Canvas& canvas) {
    if (picker.loadedComponentCount() == 0)
        return;
    drawSelection(canvas, picker.bounds().width, picker.selectedRowRect(0));
    for (int component = 0; component < picker.loadedComponentCount(); ++component) {
        const Rect selected = picker.selectedRowRect(component);
        for (const auto& row : picker.shownRows(component)) {
            if (row.view || !row.title)
                continue;
            const Rect rect = picker.shownRowRect(row.row, component);
            drawRowText(canvas, *row.title, rect, nearestMiddle(rect, selected));
        }
    }
}

// The wheels side by side in the middle, each showing the rows in its height where a finger has turned
// them.
void paintDatePicker(const DatePicker& picker, Canvas& canvas) {
    const Size size = picker.bounds().size();
    const double rowHeight = DatePicker::kRowHeight;
    const Rect selected{0, size.height / 2 - rowHeight / 2, size.width, rowHeight};
    drawSelection(canvas, size.width, selected);
    const auto wheels = picker.wheels();
    for (std::size_t index = 0; index < wheels.size(); ++index) {
        const auto& wheel = wheels[index];
        const double shift = picker.wheelShift(static_cast<int>(index));
        const int first = static_cast<int>(std::floor((-selected.minY() - shift) / rowHeight));
        const int last = static_cast<int>(std::ceil((size.height - selected.minY() - shift) / rowHeight));
        for (int offset = first; offset <= last; ++offset) {
            const Rect row{wheel.column.x, selected.minY() + offset * rowHeight + shift, wheel.column.width,
                           rowHeight};
            drawRowText(canvas, picker.rowText(wheel.field, offset), row, nearestMiddle(row, selected));
        }
    }
}

} // namespace

void addWheelPainters(ViewPainters& painters) {
    painters.add<PickerView>(paintPickerView);
    painters.add<DatePicker>(paintDatePicker);
}

} // namespace kit
