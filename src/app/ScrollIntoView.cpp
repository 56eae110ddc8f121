#include "app/ScrollIntoView.h"

#include "app/TouchReach.h"
#include "kit/ScrollView.h"

#include <algorithm>

namespace {

// How far the shown range [shownMin, shownMax) must move so that [min, max) lies in it; a range larger
// than what shows is aligned at its start.
double shift(double min, double max, double shownMin, double shownMax) {
    if (max - min > shownMax - shownMin || min < shownMin)
        return min - shownMin;
    if (max > shownMax)
        return max - shownMax;
    return 0;
}

// The part of the scroll view the window shows, in its own (content) coordinates.
kit::Rect shownArea(kit::ScrollView& scroll) {
    const kit::Rect visible = TouchReach::visiblePart(scroll);
    return scroll.rootView()->convertRect(visible, &scroll);
}

bool dragTo(kit::ScrollView& scroll, kit::Point offset) {
    const kit::Point minimum = scroll.minimumContentOffset();
    const kit::Point maximum = scroll.maximumContentOffset();
    const kit::Point from = scroll.contentOffset();
    const kit::Point to{std::clamp(offset.x, minimum.x, maximum.x),
                        std::clamp(offset.y, minimum.y, maximum.y)};
    if (to == from)
        return false;
    scroll.drag({to.x - from.x, to.y - from.y});
    // Tables make the rows that came into view.
    scroll.layoutIfNeeded();
    return true;
}

} // namespace

void ScrollIntoView::bring(kit::View& view) {
    bring(view, view.bounds());
}

void ScrollIntoView::bring(kit::View& view, kit::Rect part) {
    for (kit::View* outer = view.superview(); outer; outer = outer->superview()) {
        auto* scroll = dynamic_cast<kit::ScrollView*>(outer);
        if (!scroll || !scroll->isUserInteractionEnabled())
            continue;
        const kit::Rect shown = shownArea(*scroll);
        if (shown.isEmpty())
            continue;
        const kit::Rect wanted = view.convertRect(part, scroll);
        const kit::Point offset = scroll->contentOffset();
        dragTo(*scroll, {offset.x + shift(wanted.minX(), wanted.maxX(), shown.minX(), shown.maxX()),
                         offset.y + shift(wanted.minY(), wanted.maxY(), shown.minY(), shown.maxY())});
    }
}

kit::ScrollView* ScrollIntoView::holder(kit::View& view) {
    for (kit::View* outer = &view; outer; outer = outer->superview())
        if (auto* scroll = dynamic_cast<kit::ScrollView*>(outer))
            return scroll;
    return nullptr;
}

bool ScrollIntoView::page(kit::ScrollView& scroll, bool down) {
    const kit::Rect shown = shownArea(scroll);
    const double height = shown.isEmpty() ? scroll.bounds().height : shown.height;
    const kit::Point offset = scroll.contentOffset();
    return dragTo(scroll, {offset.x, offset.y + (down ? height : -height)});
}
