#pragma once

#include "kit/DatePicker.h"
#include "kit/PickerView.h"
#include "kit/WheelTurn.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>

namespace support {

// A finger turns a wheel of a picker in a window by `rows`, as a person does: slow strokes along the
// wheel's column (a rectangle of the picker), each resting before it lifts.
inline void turnWheel(kit::View& picker, kit::Rect column, double rowHeight, int rows) {
    auto* window = dynamic_cast<kit::Window*>(picker.rootView());
    ASSERT_TRUE(window) << picker.describe() << " is in no window";
    for (const auto& stroke : kit::WheelTurn::strokes(column, rowHeight, rows))
        WindowFinger(*window).drag(picker.convertPoint(stroke.from, nullptr), {0, stroke.distance});
}

// Turns a picker view's wheel from its selected row to `row`.
inline void turnToRow(kit::PickerView& picker, int row, int component) {
    turnWheel(picker, picker.columnRect(component), picker.rowSize(component).height,
              row - picker.selectedRow(component));
}

// Turns each wheel of a date picker to the date's value.
inline void turnToDate(kit::DatePicker& picker, kit::TimePoint date) {
    for (const auto& wheel : picker.wheels())
        turnWheel(picker, wheel.column, kit::DatePicker::kRowHeight, picker.rowsTo(wheel.field, date));
}

} // namespace support
