#pragma once

#include "kit/Font.h"
#include "kit/ItemBar.h"
#include "kit/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {

class NavigationItem;

// The bar at the top of a navigation controller. It shows the top item of its stack: the item's title
// view centred, its left and right bar button items at the edges (their custom views, or drawn by the
// bar from their title or image), and the title in its title text attributes. Screens may add views of
// their own to it as to any view.
class NavigationBar : public View, public ItemBar {
public:
    static constexpr double kHeight = 44;
    static constexpr double kItemMargin = 8;

    struct TitleTextAttributes {
        std::optional<Color> color;
        std::optional<Font> font;
        bool operator==(const TitleTextAttributes&) const = default;
    };
    // The look every bar takes when it is created (the framework's appearance proxy); set at start-up.
    struct Appearance {
        std::optional<Color> barTintColor;
        TitleTextAttributes titleTextAttributes;
    };
    static Appearance& appearance();

    NavigationBar();

    const std::optional<Color>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<Color> color) { m_barTintColor = color; }
    const TitleTextAttributes& titleTextAttributes() const { return m_titleTextAttributes; }
    void setTitleTextAttributes(TitleTextAttributes attributes) {
        m_titleTextAttributes = std::move(attributes);
    }

    // The navigation controller keeps these in step with its stack, the top item last.
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items);
    std::shared_ptr<NavigationItem> topItem() const;

    // The top item's left and right bar button items that have no custom view.
    std::vector<Slot> itemSlots() const override;
    // A finger presses the items it lifts on; the touches go no further up.
    void touchesBegan(const TouchEvent& event) override { itemTouch(*this, event); }
    void touchesMoved(const TouchEvent& event) override { itemTouch(*this, event); }
    void touchesEnded(const TouchEvent& event) override { itemTouch(*this, event); }
    void touchesCancelled(const TouchEvent& event) override { itemTouch(*this, event); }

    void setFrame(Rect frame) override;
    std::string kindName() const override { return "NavigationBar"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    friend class NavigationItem;
    // The shown item changed one of its parts: its views are placed again.
    void itemDidChange(const NavigationItem& item);
    void showTopItem();
    void placeItemViews();

    std::optional<Color> m_barTintColor;
    TitleTextAttributes m_titleTextAttributes;
    std::vector<std::shared_ptr<NavigationItem>> m_items;
    // The top item's views this bar shows, to place them and take them away again.
    ViewPtr m_titleView;
    ViewPtr m_leftView;
    ViewPtr m_rightView;
};

} // namespace kit
