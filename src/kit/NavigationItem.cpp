/*
 * Each setter stores its value and then calls changed(). changed() tells the bar holding this
 * item, if that bar still exists, and the bar redraws only when this item is its top.
 */
#include "kit/NavigationItem.h"

#include "kit/BarButtonItem.h"
#include "kit/NavigationBar.h"

namespace kit {

void NavigationItem::setTitle(std::string title) {
    m_title = std::move(title);
    changed();
}

void NavigationItem::setTitleView(ViewPtr view) {
    m_titleView = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    m_left = std::move(item);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    m_right = std::move(item);
    changed();
}

void NavigationItem::changed() {
    if (auto bar = m_bar.lock())
        bar->itemDidChange(*this);
}

} // namespace kit
