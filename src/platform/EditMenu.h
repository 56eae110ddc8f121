#pragma once

#include "kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The edit menu a long press brings up over a view: one dark bar of items just above the target (below
// it when there is no room above), and behind it a clear layer over the rest of the host that dismisses
// the menu when tapped. A tap on an item dismisses the menu, then runs the item's action.
class EditMenu : public kit::View {
public:
    struct Item {
        std::string title;
        std::function<void()> action;
    };

    static constexpr double kHeight = 36;

    explicit EditMenu(std::vector<Item> items);

    // Shows the menu in `host` over `target`, a frame in the host's coordinates, in place of any edit menu
    // the host shows. Showing it again moves it.
    void showIn(kit::View& host, kit::Rect target);
    void dismiss();
    bool isShowing() const { return superview() != nullptr; }
    void selectItem(int index);

    const std::vector<Item>& items() const { return m_items; }
    std::string kindName() const override { return "EditMenu"; }

private:
    void build();

    std::vector<Item> m_items;
    // The layer under the menu that takes taps elsewhere.
    std::shared_ptr<kit::View> m_outside;
};

} // namespace platform
