/*
 * Keeps the toolbar's item list and lays it out left to right: fixed items take their own width,
 * flexible spaces split what remains equally, and items with a custom view take room but get no
 * slot.
 */
#include "kit/Toolbar.h"

#include <algorithm>

namespace kit {

Toolbar::Toolbar() : Toolbar(Rect{}) {
}

Toolbar::Toolbar(Rect frame) : View(frame) {
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    m_items = std::move(items);
}

std::shared_ptr<BarButtonItem> Toolbar::itemWithTitle(const std::string& title) const {
    for (const auto& item : m_items)
        if (item->title() == title)
            return item;
    return nullptr;
}

std::vector<ItemBar::Slot> Toolbar::itemSlots() const {
    const double height = bounds().height;
    double fixed = 0;
    int flexible = 0;
    for (const auto& item : m_items) {
        if (item->isFlexibleSpace())
            ++flexible;
        else
            fixed += item->width();
    }
    // Example: width 320, fixed items totalling 200 and two flexible spaces give 60 each; when
    // fixed items overflow the width, the spaces shrink to 0.
    const double space = flexible > 0 ? std::max(0.0, bounds().width - fixed) / flexible : 0;
    std::vector<Slot> slots;
    double x = 0;
    for (const auto& item : m_items) {
        if (item->isFlexibleSpace()) {
            x += space;
            continue;
        }
        const double width = item->width();
        if (!item->customView())
            slots.push_back({item, {x, 0, width, height}});
        x += width;
    }
    return slots;
}

void Toolbar::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    std::string line;
    // Items are joined as "[a | b]"; with no items no line is added.
    for (const auto& item : m_items)
        line += (line.empty() ? "[" : " | ") + item->describe();
    if (!line.empty())
        details.push_back(line + "]");
}

} // namespace kit
