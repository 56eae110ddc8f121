#pragma once

#include "kit/BarButtonItem.h"
#include "kit/ItemBar.h"
#include "kit/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {

// A bar of items (buttons and spaces) across the bottom of a screen or above a picker, laid out from
// the left, flexible spaces sharing what the others leave. A person presses an item through the item's
// sendAction().
class Toolbar : public View, public ItemBar {
public:
    enum class BarStyle { Default, Black };

    Toolbar();
    explicit Toolbar(Rect frame);

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return m_items; }
    // animated only changes what a person would see in between, which is not modelled.
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    // The first item showing that title, or nullptr.
    std::shared_ptr<BarButtonItem> itemWithTitle(const std::string& title) const;
    BarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(BarStyle style) { m_barStyle = style; }
    const std::optional<Color>& tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<Color> color) { m_tintColor = color; }

    std::vector<Slot> itemSlots() const override;
    // A finger presses the items it lifts on; the touches go no further up.
    void touchesBegan(const TouchEvent& event) override { itemTouch(*this, event); }
    void touchesMoved(const TouchEvent& event) override { itemTouch(*this, event); }
    void touchesEnded(const TouchEvent& event) override { itemTouch(*this, event); }
    void touchesCancelled(const TouchEvent& event) override { itemTouch(*this, event); }

    std::string kindName() const override { return "Toolbar"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> m_items;
    BarStyle m_barStyle = BarStyle::Default;
    std::optional<Color> m_tintColor;
};

} // namespace kit
