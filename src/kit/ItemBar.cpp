#include "kit/ItemBar.h"

namespace kit {

std::shared_ptr<BarButtonItem> ItemBar::itemAt(Point point) const {
    for (const Slot& slot : itemSlots())
        if (slot.frame.contains(point))
            return slot.item;
    return nullptr;
}

std::optional<Rect> ItemBar::frameOfItem(const BarButtonItem& item) const {
    for (const Slot& slot : itemSlots())
        if (slot.item.get() == &item)
            return slot.frame;
    return std::nullopt;
}

} // namespace kit
