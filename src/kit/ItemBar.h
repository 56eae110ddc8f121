#pragma once

#include "kit/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {

class BarButtonItem;
class View;
struct TouchEvent;

// A bar that draws bar button items itself (a toolbar, a navigation bar's items without a custom
// view): each such item lies in a slot of the bar, where it is drawn and where a finger presses it.
class ItemBar {
public:
    struct Slot {
        std::shared_ptr<BarButtonItem> item;
        // In the bar's coordinates.
        Rect frame;
    };

    virtual ~ItemBar() = default;

    // The items the bar draws, where they lie; custom views and spaces have no slot.
    virtual std::vector<Slot> itemSlots() const = 0;
    // The item whose slot holds the point (in the bar's coordinates), or nullptr.
    std::shared_ptr<BarButtonItem> itemAt(Point point) const;
    // nullopt when the bar does not draw the item.
    std::optional<Rect> frameOfItem(const BarButtonItem& item) const;

protected:
    // A window touch on the bar (the bar being `bar`): an enabled item is pressed when the finger lifts
    // on the item it went down on.
    void itemTouch(View& bar, const TouchEvent& event);

private:
    std::weak_ptr<BarButtonItem> m_pressedItem;
};

} // namespace kit
