#pragma once

#include "kit/TableView.h"

#include <memory>

namespace kit {
class TableViewDataSource;
class TableViewDelegate;
class ViewController;
} // namespace kit

// What this area's list screens share: the screen's light background below the bar with a swipe to the
// right going back, and the look of their table.
struct ListScreen {
    static void setUp(kit::ViewController& screen);
    static std::shared_ptr<kit::TableView> makeTable(kit::Rect frame, kit::TableView::Style style,
                                                     kit::TableViewDataSource& dataSource,
                                                     kit::TableViewDelegate& delegate);
};
