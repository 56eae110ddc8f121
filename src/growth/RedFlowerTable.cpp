/*
 * Builds the table that the red-flower screens share, taking the row height from
 * RedFlowerEntryCell so the cells and the table agree.
 */
#include "growth/RedFlowerTable.h"

#include "growth/RedFlowerEntryCell.h"

std::shared_ptr<kit::TableView> RedFlowerTable::make(kit::Rect frame) {
    auto table = std::make_shared<kit::TableView>(frame, kit::TableView::Style::Plain);
    table->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    table->setSeparatorColor(kit::Color::clear());
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    table->setBounces(false);
    table->setRowHeight(RedFlowerEntryCell::kRowHeight);
    return table;
}
