/*
 * Builds and describes bar items. Every factory goes through make, which sets the style and action
 * on a new item held by std::shared_ptr, and then adds a title, image, system item or custom view.
 * title() falls back to the system item's own text. width() takes the custom view's width, or the
 * image's or measured title's width plus padding. sendAction runs the action while keeping the
 * item alive.
 */
#include "kit/BarButtonItem.h"

#include "kit/Image.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"

namespace kit {

namespace {

constexpr double kItemPadding = 10;

} // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::make(Style style, Action action) {
    // std::make_shared cannot be used here because the constructor is private.
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Style style, Action action) {
    auto item = make(style, std::move(action));
    item->m_title = std::move(title);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<const Image> image, Style style,
                                                        Action action) {
    auto item = make(style, std::move(action));
    item->m_image = std::move(image);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(SystemItem systemItem, Action action) {
    // Only the Done system item gets the Done style, and so a bold title. Cancel and FlexibleSpace
    // are Bordered.
    auto item = make(systemItem == SystemItem::Done ? Style::Done : Style::Bordered, std::move(action));
    item->m_systemItem = systemItem;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(ViewPtr view) {
    // A custom-view item starts with no action.
    auto item = make(Style::Plain, {});
    item->m_customView = std::move(view);
    return item;
}

std::string BarButtonItem::title() const {
    // An explicitly set title wins over the system item's text. FlexibleSpace, or no system item,
    // yields the stored title, which may be empty.
    if (!m_title.empty() || !m_systemItem)
        return m_title;
    switch (*m_systemItem) {
    case SystemItem::Done:
        return "完成";
    case SystemItem::Cancel:
        return "取消";
    case SystemItem::FlexibleSpace:
        break;
    }
    return {};
}

Font BarButtonItem::titleFont() const {
    return m_style == Style::Done ? Font::boldSystemFont(17) : Font::systemFont(17);
}

double BarButtonItem::width() const {
    if (m_customView)
        return m_customView->frame().width;
    if (m_image)
        return m_image->size().width + 2 * kItemPadding;
    // A title measuring 40 wide gives 40 + 2 × 10 = 60.
    return Runtime::current().textMeasurer().sizeOf(title(), titleFont()).width + 2 * kItemPadding;
}

void BarButtonItem::sendAction() {
    if (!m_enabled || !m_action)
        return;
    // The shared reference keeps this item alive if the action releases the bar that owns it. The
    // local copy keeps the callable alive if the action replaces itself through setAction.
    // shared_from_this needs a shared owner, which every factory provides.
    auto protector = shared_from_this();
    const auto action = m_action;
    action(*this);
}

std::string BarButtonItem::describe() const {
    std::string line = "Item";
    // Flexible-space and custom-view items are described by their kind alone, without title, state
    // or style.
    if (m_systemItem == SystemItem::FlexibleSpace)
        return line + " flexible";
    if (m_customView)
        return line + " custom " + m_customView->kindName();
    if (m_systemItem)
        line += m_systemItem == SystemItem::Done ? " Done" : " Cancel";
    if (const std::string shown = title(); !shown.empty())
        line += " " + quoted(shown);
    if (m_image)
        line += " image";
    // Style words appear only for items without a system item, since a system item implies its
    // style.
    if (m_style == Style::Bordered && !m_systemItem)
        line += " bordered";
    if (m_style == Style::Done && !m_systemItem)
        line += " done";
    if (!m_enabled)
        line += " disabled";
    return line;
}

} // namespace kit
