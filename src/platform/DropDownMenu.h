#pragma once

#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A menu of rows (image, title, subtitle) that drops down from a line of a view, such as the bottom
// of a navigation bar. A tap on a row closes the menu and runs the row's action.
class DropDownMenu : public kit::View {
public:
    struct Item {
        std::string title;
        std::string subtitle;
        kit::ImagePtr image;
        std::function<void()> action;
    };

    static constexpr double kRowHeight = 60;

    explicit DropDownMenu(std::vector<Item> items);

    // The look: background (the view's own), title and subtitle colours, separators between rows,
    // the row highlight.
    void setTitleColor(kit::Color color) { m_titleColor = color; }
    void setSubtitleColor(kit::Color color) { m_subtitleColor = color; }
    void setSeparator(kit::Color color, double height);
    void setHighlightColor(kit::Color color) { m_highlightColor = color; }

    // Opens in `container` with its top edge at `top`, as wide as the container.
    void openIn(kit::View& container, double top);
    void close();
    bool isOpen() const { return superview() != nullptr; }
    // A tap on the row at `index`: closes, then runs its action.
    void selectItem(int index);

    const std::vector<Item>& items() const { return m_items; }
    std::string kindName() const override { return "DropDownMenu"; }

private:
    std::shared_ptr<kit::Button> makeRow(int index, double width);
    void build(double width);

    std::vector<Item> m_items;
    kit::Color m_titleColor = kit::Color::black();
    kit::Color m_subtitleColor = kit::Color::gray(0.4);
    kit::Color m_separatorColor = kit::Color::gray(0.8);
    double m_separatorHeight = 0.5;
    kit::Color m_highlightColor = kit::Color::gray(0.85);
};

} // namespace platform
