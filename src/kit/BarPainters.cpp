#include "kit/BarButtonItem.h"
#include "kit/Canvas.h"
#include "kit/Image.h"
#include "kit/KitPainters.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/Toolbar.h"
#include "kit/ViewPainters.h"

namespace kit {

namespace {

const Color kBarColor = Color::rgb(247, 247, 247);
const Color kBarHairline = Color::rgb(178, 178, 178);

Rect boundsBox(const View& view) {
    return {0, 0, view.bounds().width, view.bounds().height};
}

// An item the bar draws: its image centred in its slot, or its title in the tint (faded when disabled).
void paintItem(const ItemBar::Slot& slot, Color tint, Canvas& canvas) {
    const BarButtonItem& item = *slot.item;
    if (!item.isEnabled())
        tint.alpha *= 0.35;
    if (item.image())
        canvas.drawImage(*item.image(), placeImage(item.image()->size(), slot.frame, ContentMode::Center));
    else
        canvas.drawText(item.title(), {item.titleFont(), TextAlignment::Center, LineBreakMode::Clip, 1}, tint,
                        slot.frame);
}

// The bar's tint (a background colour of its own shows when it has none), its hairline, the top item's
// title when the item has no title view, and the items without a custom view.
void paintNavigationBar(const NavigationBar& bar, Canvas& canvas) {
    const Rect box = boundsBox(bar);
    if (bar.barTintColor())
        canvas.fill(box, *bar.barTintColor());
    else if (!bar.backgroundColor())
        canvas.fill(box, kBarColor);
    canvas.line({box.minX(), box.maxY() - 0.25}, {box.maxX(), box.maxY() - 0.25}, kBarHairline, 0.5);
    for (const auto& slot : bar.itemSlots())
        paintItem(slot, slot.item->tintColor().value_or(defaultTintColor()), canvas);
    const auto item = bar.topItem();
    if (!item || item->titleView() || item->title().empty())
        return;
    const auto& attributes = bar.titleTextAttributes();
    const TextStyle style{attributes.font.value_or(Font::boldSystemFont(17)), TextAlignment::Center,
                          LineBreakMode::TruncateTail, 1};
    canvas.drawText(item->title(), style, attributes.color.value_or(Color::black()),
                    {box.width / 4, 0, box.width / 2, box.height});
}

void paintToolbar(const Toolbar& toolbar, Canvas& canvas) {
    const Rect box = boundsBox(toolbar);
    const bool black = toolbar.barStyle() == Toolbar::BarStyle::Black;
    if (!toolbar.backgroundColor())
        canvas.fill(box, black ? Color::gray(0.1) : kBarColor);
    canvas.line({box.minX(), 0.25}, {box.maxX(), 0.25}, kBarHairline, 0.5);
    for (const auto& slot : toolbar.itemSlots())
        paintItem(slot, slot.item->tintColor().value_or(toolbar.tintColor().value_or(defaultTintColor())),
                  canvas);
}

} // namespace

void addBarPainters(ViewPainters& painters) {
    painters.add<NavigationBar>(paintNavigationBar);
    painters.add<Toolbar>(paintToolbar);
}

} // namespace kit
