/*
 * Builds and places a dark bar of title buttons over a host view, with a clear layer the size of
 * the host beneath it whose tap dismisses the menu. showIn first removes any edit menu the host
 * shows, then calls build to lay out the buttons and set the bar's width. Only then does it
 * position the bar and add the layer and the bar, in that order, so the bar lies on top. A button
 * tap goes through selectItem, which dismisses before running the action; dismiss removes both the
 * layer and the bar.
 */
#include "platform/EditMenu.h"

#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Runtime.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kItemPadding = 14;
constexpr double kGap = 4;
constexpr double kSeparatorWidth = 0.5;
const kit::Font kItemFont = kit::Font::systemFont(14);
} // namespace

EditMenu::EditMenu(std::vector<Item> items) : m_items(std::move(items)) {
    setBackgroundColor(kit::Color::gray(0.1, 0.9));
    setCornerRadius(6);
    setClipsToBounds(true);
}

void EditMenu::showIn(kit::View& host, kit::Rect target) {
    // A copy of the host's subviews is walked, since each dismiss removes views from the host
    // while the loop runs.
    const auto shown = host.subviews();
    for (const kit::ViewPtr& view : shown) {
        if (auto other = std::dynamic_pointer_cast<EditMenu>(view))
            other->dismiss();
    }
    // Also drops this menu's own earlier layer when it is shown again, so at most one layer
    // belongs to it.
    dismiss();
    build();
    // build has to run before this placement, because it sets the width used below.
    const kit::Rect area = host.bounds();
    // Centred on the target, then kept inside the host; the max keeps the upper bound at or above
    // the lower when the bar is wider than the host. Example: host 0 to 320, bar 200 wide, target
    // at 250 with width 40: centre gives 170, upper bound 120, so x is 120.
    const double x = std::clamp(target.x + (target.width - frame().width) / 2, area.x,
                                std::max(area.x, area.x + area.width - frame().width));
    const double above = target.y - kGap - kHeight;
    const double y = above >= area.y ? above : target.y + target.height + kGap;
    setFrame({x, y, frame().width, kHeight});

    m_outside = std::make_shared<kit::View>(area);
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    // The tap holds the menu weakly: the menu owns the layer, so a strong capture would keep both
    // alive.
    tap->addTarget([weakMenu = std::weak_ptr<kit::View>(shared_from_this())](kit::GestureRecognizer&) {
        if (auto menu = std::static_pointer_cast<EditMenu>(weakMenu.lock()))
            menu->dismiss();
    });
    m_outside->addGestureRecognizer(std::move(tap));
    host.addSubview(m_outside);
    host.addSubview(shared_from_this());
}

void EditMenu::dismiss() {
    if (m_outside) {
        m_outside->removeFromSuperview();
        m_outside.reset();
    }
    removeFromSuperview();
}

void EditMenu::selectItem(int index) {
    // An index out of range does nothing, not even dismiss.
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    // dismiss can drop the host's reference, which may be the last one; this keeps the menu and
    // its items alive while the action runs.
    auto protector = shared_from_this();
    dismiss();
    if (const auto& action = m_items[static_cast<std::size_t>(index)].action)
        action();
}

// The items side by side, each as wide as its title and padding, with thin separators between them.
void EditMenu::build() {
    // Removes the rows of an earlier build, so showing again does not stack buttons.
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
    const kit::TextMeasurer& measurer = kit::Runtime::current().textMeasurer();
    double x = 0;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (i > 0) {
            // Inset 6 at top and bottom; it takes no touches, so only buttons answer taps.
            auto separator = std::make_shared<kit::View>(kit::Rect{x, 6, kSeparatorWidth, kHeight - 12});
            separator->setBackgroundColor(kit::Color::gray(0.6));
            separator->setUserInteractionEnabled(false);
            addSubview(separator);
            x += kSeparatorWidth;
        }
        const std::string& title = m_items[static_cast<std::size_t>(i)].title;
        const double width = measurer.sizeOf(title, kItemFont).width + 2 * kItemPadding;
        auto item = std::make_shared<kit::Button>(kit::Rect{x, 0, width, kHeight});
        item->setTitle(title);
        item->setTitleColor(kit::Color::white());
        item->titleLabel().setFont(kItemFont);
        item->setBackgroundImage(kit::Image::filled(kit::Color::gray(0.35), {1, 1}),
                                 kit::ControlState::Highlighted);
        item->addTarget(kit::ControlEvent::TouchUpInside,
                        [weakMenu = std::weak_ptr<kit::View>(shared_from_this()), i](kit::Control&) {
                            if (auto menu = std::static_pointer_cast<EditMenu>(weakMenu.lock()))
                                menu->selectItem(i);
                        });
        addSubview(item);
        x += width;
    }
    // The bar is as wide as its items and separators together; items 60 and 80 wide give 60 + 0.5
    // + 80 = 140.5.
    setFrame({frame().x, frame().y, x, kHeight});
}

} // namespace platform
