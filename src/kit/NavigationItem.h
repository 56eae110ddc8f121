#pragma once

#include "kit/View.h"

#include <memory>
#include <string>

namespace kit {

class BarButtonItem;
class NavigationBar;

// What a screen shows in the navigation bar while it is on top: a title or a title view, the left and
// right bar button items, and whether the back button is hidden. Each screen owns one.
class NavigationItem {
public:
    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    // Shown centred in the bar instead of the title.
    const ViewPtr& titleView() const { return m_titleView; }
    void setTitleView(ViewPtr view);
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides) { m_hidesBackButton = hides; }

private:
    friend class NavigationBar;
    void changed();

    std::string m_title;
    ViewPtr m_titleView;
    std::shared_ptr<BarButtonItem> m_left;
    std::shared_ptr<BarButtonItem> m_right;
    bool m_hidesBackButton = false;
    // The bar that shows this item (a back-reference: the bar holds the item).
    std::weak_ptr<NavigationBar> m_bar;
};

} // namespace kit
