/*
 * Shows the top of an item stack. setItems points each item's back-reference at this bar,
 * showTopItem swaps in the top item's title view and custom button views, and placeItemViews
 * positions them whenever the items or the frame change. Button items without a custom view are
 * not subviews; they are reported as slots for the item-bar touch handling instead.
 */
#include "kit/NavigationBar.h"

#include "kit/BarButtonItem.h"
#include "kit/NavigationItem.h"
#include "kit/Runtime.h"

namespace kit {

NavigationBar::Appearance& NavigationBar::appearance() {
    return Runtime::current().singleton<Appearance>();
}

NavigationBar::NavigationBar() : View(Rect{0, 0, 320, kHeight}) {
    const Appearance& look = appearance();
    m_barTintColor = look.barTintColor;
    m_titleTextAttributes = look.titleTextAttributes;
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items) {
    // Old items lose their back-reference only where it still points here, so an item now held by
    // another bar keeps that link.
    auto self = std::static_pointer_cast<NavigationBar>(shared_from_this());
    for (const auto& item : m_items)
        if (item->m_bar.lock() == self)
            item->m_bar.reset();
    m_items = std::move(items);
    for (const auto& item : m_items)
        item->m_bar = self;
    showTopItem();
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
    return m_items.empty() ? nullptr : m_items.back();
}

void NavigationBar::itemDidChange(const NavigationItem& item) {
    if (topItem().get() == &item)
        showTopItem();
}

void NavigationBar::setFrame(Rect frame) {
    View::setFrame(frame);
    placeItemViews();
}

void NavigationBar::showTopItem() {
    // A view is taken away only while it is still this bar's subview, since a screen may have
    // moved it elsewhere; the pointers are cleared either way.
    for (auto* shown : {&m_titleView, &m_leftView, &m_rightView}) {
        if (*shown && (*shown)->superview() == this)
            (*shown)->removeFromSuperview();
        shown->reset();
    }
    const auto item = topItem();
    if (!item)
        return;
    m_titleView = item->titleView();
    if (const auto& left = item->leftBarButtonItem())
        m_leftView = left->customView();
    if (const auto& right = item->rightBarButtonItem())
        m_rightView = right->customView();
    for (const auto& view : {m_titleView, m_leftView, m_rightView})
        if (view)
            addSubview(view);
    placeItemViews();
}

// The title view centred, the item views at the edges, all centred vertically; their sizes are kept.
void NavigationBar::placeItemViews() {
    const double width = frame().width;
    auto place = [](const ViewPtr& view, auto x) {
        if (!view)
            return;
        const Rect f = view->frame();
        // Example: bar width 320 and a title 100 wide give x = 110; a right view 40 wide sits at
        // 320 - 8 - 40 = 272; a view 30 high sits at y = 7.
        view->setFrame({x(f.width), (kHeight - f.height) / 2, f.width, f.height});
    };
    place(m_titleView, [&](double w) { return (width - w) / 2; });
    place(m_leftView, [](double) { return kItemMargin; });
    place(m_rightView, [&](double w) { return width - kItemMargin - w; });
}

std::vector<ItemBar::Slot> NavigationBar::itemSlots() const {
    std::vector<Slot> slots;
    const auto item = topItem();
    if (!item)
        return slots;
    const double height = bounds().height;
    // A button item with a custom view is already a placed subview, so only the others get a slot,
    // the full bar height and the item's own width.
    if (const auto& left = item->leftBarButtonItem(); left && !left->customView())
        slots.push_back({left, {kItemMargin, 0, left->width(), height}});
    if (const auto& right = item->rightBarButtonItem(); right && !right->customView())
        slots.push_back({right, {bounds().width - kItemMargin - right->width(), 0, right->width(), height}});
    return slots;
}

void NavigationBar::describeDetails(std::vector<std::string>& details) const {
    const auto item = topItem();
    if (!item)
        return;
    if (!item->title().empty() && !item->titleView())
        details.push_back(quoted(item->title()));
    if (const auto& left = item->leftBarButtonItem())
        details.push_back("left: " + left->describe());
    if (const auto& right = item->rightBarButtonItem())
        details.push_back("right: " + right->describe());
}

} // namespace kit
