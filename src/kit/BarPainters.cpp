#include "kit/BarButtonItem.h"
#include "kit/Canvas.h"
#include "kit/Image.h"
#include "kit/KitPainters.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"
#include "kit/Toolbar.h"
#include "kit/ViewPainters.h"

#include <algorithm>

namespace kit {

namespace {

const Color kBarColor = Color::rgb(247, 247, 247);
const Color kBarHairline = Color::rgb(178, 178, 178);
constexpr double kItemPadding = 10;

Rect boundsBox(const View& view) {
    return {0, 0, view.bounds().width, view.bounds().height};
}

// The bar's tint (a background colour of its own shows when it has none), its hairline, and the top
// item's title when the item has no title view.
void paintNavigationBar(const NavigationBar& bar, Canvas& canvas) {
    const Rect box = boundsBox(bar);
    if (bar.barTintColor())
        canvas.fill(box, *bar.barTintColor());
    else if (!bar.backgroundColor())
        canvas.fill(box, kBarColor);
    canvas.line({box.minX(), box.maxY() - 0.25}, {box.maxX(), box.maxY() - 0.25}, kBarHairline, 0.5);
    const auto item = bar.topItem();
    if (!item || item->titleView() || item->title().empty())
        return;
    const auto& attributes = bar.titleTextAttributes();
    const TextStyle style{attributes.font.value_or(Font::boldSystemFont(17)), TextAlignment::Center,
                          LineBreakMode::TruncateTail, 1};
    canvas.drawText(item->title(), style, attributes.color.value_or(Color::black()),
                    {box.width / 4, 0, box.width / 2, box.height});
}

double itemWidth(const BarButtonItem& item, const Font& font) {
    if (item.customView())
        return item.customView()->frame().width;
    if (item.image())
        return item.image()->size().width + 2 * kItemPadding;
    return Runtime::current().textMeasurer().sizeOf(item.title(), font).width + 2 * kItemPadding;
}

Font itemFont(const BarButtonItem& item) {
    return item.style() == BarButtonItem::Style::Done ? Font::boldSystemFont(17) : Font::systemFont(17);
}

// Items from the left, flexible spaces sharing what the others leave.
void paintToolbar(const Toolbar& toolbar, Canvas& canvas) {
    const Rect box = boundsBox(toolbar);
    const bool black = toolbar.barStyle() == Toolbar::BarStyle::Black;
    if (!toolbar.backgroundColor())
        canvas.fill(box, black ? Color::gray(0.1) : kBarColor);
    canvas.line({box.minX(), 0.25}, {box.maxX(), 0.25}, kBarHairline, 0.5);
    double fixed = 0;
    int flexible = 0;
    for (const auto& item : toolbar.items()) {
        if (item->isFlexibleSpace())
            ++flexible;
        else
            fixed += itemWidth(*item, itemFont(*item));
    }
    const double space = flexible > 0 ? std::max(0.0, box.width - fixed) / flexible : 0;
    double x = 0;
    for (const auto& item : toolbar.items()) {
        if (item->isFlexibleSpace()) {
            x += space;
            continue;
        }
        const Font font = itemFont(*item);
        const Rect slot{x, 0, itemWidth(*item, font), box.height};
        x += slot.width;
        if (item->customView())
            continue;
        Color tint = item->tintColor().value_or(toolbar.tintColor().value_or(defaultTintColor()));
        if (!item->isEnabled())
            tint.alpha *= 0.35;
        if (item->image())
            canvas.drawImage(*item->image(), placeImage(item->image()->size(), slot, ContentMode::Center));
        else
            canvas.drawText(item->title(), {font, TextAlignment::Center, LineBreakMode::Clip, 1}, tint, slot);
    }
}

} // namespace

void addBarPainters(ViewPainters& painters) {
    painters.add<NavigationBar>(paintNavigationBar);
    painters.add<Toolbar>(paintToolbar);
}

} // namespace kit
