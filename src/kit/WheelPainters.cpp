#include "kit/Canvas.h"
#include "kit/DatePicker.h"
#include "kit/KitPainters.h"
#include "kit/PickerView.h"
#include "kit/ViewPainters.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kit {

namespace {

const Color kSelectionBand = Color::rgb(240, 240, 244);
const Color kSelectionLine = Color::rgb(200, 199, 204);
const Color kSelectedText = Color::black();
const Color kOtherText = Color::rgb(160, 160, 166);
const Font kWheelFont = Font::systemFont(21);
constexpr double kDateColumnWidth = 64;
constexpr double kYearColumnWidth = 80;

// The band behind the selected row and the lines along its edges, across the whole wheel.
void drawSelection(Canvas& canvas, double width, Rect row) {
    if (row.isEmpty())
        return;
    canvas.fill({0, row.minY(), width, row.height}, kSelectionBand);
    canvas.line({0, row.minY() + 0.25}, {width, row.minY() + 0.25}, kSelectionLine, 0.5);
    canvas.line({0, row.maxY() - 0.25}, {width, row.maxY() - 0.25}, kSelectionLine, 0.5);
}

void drawRowText(Canvas& canvas, const std::string& text, Rect row, bool selected) {
    const TextStyle style{kWheelFont, TextAlignment::Center, LineBreakMode::TruncateTail, 1};
    canvas.drawText(text, style, selected ? kSelectedText : kOtherText, row);
}

// Row views draw themselves as subviews; rows given only as titles are drawn here.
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
            drawRowText(canvas, *row.title, rect, rect.minY() == selected.minY());
        }
    }
}

// One wheel of a date picker: the text of each row by its distance from the selected one.
struct DateWheel {
    double width;
    std::function<std::string(int offset)> text;
};

std::string twoDigits(int value) {
    const std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

int wrapped(int value, int first, int count) {
    return first + ((value - first) % count + count) % count;
}

int daysInMonth(const std::tm& parts) {
    std::tm next{};
    next.tm_year = parts.tm_year;
    next.tm_mon = parts.tm_mon + 1;
    next.tm_mday = 0; // the last day of the picked month
    next.tm_hour = 12;
    std::mktime(&next);
    return next.tm_mday;
}

std::vector<DateWheel> dateWheels(const DatePicker& picker) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(picker.date());
    std::tm parts{};
    localtime_r(&seconds, &parts);
    const DateWheel hours{kDateColumnWidth, [hour = parts.tm_hour](int offset) {
                              return twoDigits(wrapped(hour + offset, 0, 24));
                          }};
    const DateWheel minutes{kDateColumnWidth, [minute = parts.tm_min](int offset) {
                                return twoDigits(wrapped(minute + offset, 0, 60));
                            }};
    const DateWheel years{kYearColumnWidth, [year = parts.tm_year + 1900](int offset) {
                              return std::to_string(year + offset);
                          }};
    const DateWheel months{kDateColumnWidth, [month = parts.tm_mon + 1](int offset) {
                               return twoDigits(wrapped(month + offset, 1, 12));
                           }};
    const DateWheel days{kDateColumnWidth, [day = parts.tm_mday, count = daysInMonth(parts)](int offset) {
                             return twoDigits(wrapped(day + offset, 1, count));
                         }};
    switch (picker.datePickerMode()) {
    case DatePickerMode::Time:
    case DatePickerMode::CountDownTimer:
        return {hours, minutes};
    case DatePickerMode::Date:
        return {years, months, days};
    case DatePickerMode::DateAndTime:
        return {years, months, days, hours, minutes};
    }
    return {};
}

// The wheels side by side in the middle, each showing the rows that fit around its selected row.
void paintDatePicker(const DatePicker& picker, Canvas& canvas) {
    const Size size = picker.bounds().size();
    const double rowHeight = PickerView::kDefaultRowHeight;
    const Rect selected{0, size.height / 2 - rowHeight / 2, size.width, rowHeight};
    drawSelection(canvas, size.width, selected);
    const auto wheels = dateWheels(picker);
    double total = PickerView::kComponentSpacing * static_cast<double>(wheels.size() - 1);
    for (const auto& wheel : wheels)
        total += wheel.width;
    const int reach = static_cast<int>((size.height / 2 + rowHeight / 2) / rowHeight);
    double x = (size.width - total) / 2;
    for (const auto& wheel : wheels) {
        for (int offset = -reach; offset <= reach; ++offset)
            drawRowText(canvas, wheel.text(offset),
                        {x, selected.minY() + offset * rowHeight, wheel.width, rowHeight}, offset == 0);
        x += wheel.width + PickerView::kComponentSpacing;
    }
}

} // namespace

void addWheelPainters(ViewPainters& painters) {
    painters.add<PickerView>(paintPickerView);
    painters.add<DatePicker>(paintDatePicker);
}

} // namespace kit
