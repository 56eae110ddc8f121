/*
 * Hit-tests items by scanning the slots the subclass reports. It also turns a touch sequence into
 * a tap: the item under the finger at Began is remembered weakly, and its action is sent only when
 * the finger lifts over that same enabled item.
 */
#include "kit/ItemBar.h"

#include "kit/BarButtonItem.h"
#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"
#include "kit/View.h"

namespace kit {

// When slots overlap, the first one listed wins.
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

void ItemBar::itemTouch(View& bar, const TouchEvent& event) {
    // Null when the finger is between slots; a press there remembers no item.
    const auto item = itemAt(bar.rootView()->convertPoint(event.location, &bar));
    switch (event.phase) {
    case TouchEvent::Phase::Began:
        m_pressedItem = item;
        break;
    case TouchEvent::Phase::Moved:
        break;
    case TouchEvent::Phase::Ended:
        // An item released since the press no longer locks, so no action is sent.
        if (item && item == m_pressedItem.lock() && item->isEnabled()) {
            TouchTrace::note("tapped " + item->describe());
            item->sendAction();
        }
        m_pressedItem.reset();
        break;
    case TouchEvent::Phase::Cancelled:
        m_pressedItem.reset();
        break;
    }
}

} // namespace kit
