#include "app/ScrollIntoView.h"

#include "app/Finger.h"
#include "app/Settling.h"
#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// A list that grows each time it comes to rest is dragged at most this often for one target.
constexpr int kMostDrags = 50;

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

// Drags the content by `distance` (offset direction) with a finger in the middle of what shows of it.
// Returns whether the content moved.
bool dragBy(kit::ScrollView& scroll, kit::Point distance) {
    const kit::Rect visible = TouchReach::visiblePart(scroll);
    const kit::Point translation{-distance.x, -distance.y};
    if (visible.isEmpty() || !scroll.canPan(translation))
        return false;
    const kit::Point before = scroll.contentOffset();
    kit::Window* window = TouchReach::window(scroll);
    if (!window)
        return false;
    const kit::Point at = TouchReach::inWindow(scroll, {visible.midX(), visible.midY()});
    ScrollIntoView::drag(*window, at, translation);
    // Tables make the rows that came into view.
    scroll.layoutIfNeeded();
    return scroll.contentOffset() != before;
}

} // namespace

std::vector<std::string> ScrollIntoView::drag(kit::Window& window, kit::Point from, kit::Point distance,
                                              double seconds) {
    kit::View* hit = window.hitTest(from);
    const std::weak_ptr<kit::View> under = hit ? hit->weak_from_this() : std::weak_ptr<kit::View>();
    Finger& finger = Finger::shared();
    std::vector<std::string> reached = finger.press(window, from);
    // A short drag first goes past the slop, so that it pans rather than taps.
    const double length = std::hypot(distance.x, distance.y);
    if (length > 0 && length <= kit::TouchDelivery::kPanSlop) {
        const double beyond = (kit::TouchDelivery::kPanSlop + 1) / length;
        for (auto& line : finger.move({from.x + distance.x * beyond, from.y + distance.y * beyond}))
            reached.push_back(std::move(line));
    }
    for (auto& line : finger.move({from.x + distance.x, from.y + distance.y}, seconds))
        reached.push_back(std::move(line));
    for (auto& line : finger.lift())
        reached.push_back(std::move(line));
    // The content comes to rest as a person waits for it.
    const auto touched = under.lock();
    for (kit::View* view = touched.get(); view; view = view->superview())
        if (auto* moving = dynamic_cast<kit::ScrollView*>(view); moving && moving->isDecelerating()) {
            Settling::pass(kit::Seconds(kit::ScrollView::kDecelerationDuration));
            break;
        }
    return reached;
}

void ScrollIntoView::bring(kit::View& view) {
    bring(view, view.bounds());
}

void ScrollIntoView::bring(kit::View& view, kit::Rect part) {
    const auto keep = view.shared_from_this();
    for (kit::View* outer = view.superview(); outer; outer = outer->superview())
        if (auto* scroll = dynamic_cast<kit::ScrollView*>(outer))
            bringWithin(*scroll, view, part);
}

void ScrollIntoView::bringContent(kit::ScrollView& scroll, kit::Rect part) {
    const auto keep = scroll.shared_from_this();
    bringWithin(scroll, scroll, part);
    bring(scroll, part);
}

void ScrollIntoView::bringWithin(kit::ScrollView& scroll, kit::View& view, kit::Rect part) {
    if (!scroll.isUserInteractionEnabled())
        return;
    for (int drags = 0; drags < kMostDrags; ++drags) {
        const kit::Rect shown = shownArea(scroll);
        if (shown.isEmpty())
            return;
        const kit::Rect wanted = view.convertRect(part, &scroll);
        const kit::Point distance{shift(wanted.minX(), wanted.maxX(), shown.minX(), shown.maxX()),
                                  shift(wanted.minY(), wanted.maxY(), shown.minY(), shown.maxY())};
        if (!dragBy(scroll, distance))
            return;
    }
}

std::vector<std::string> ScrollIntoView::pullDown(kit::Window& window, kit::Point from,
                                                  kit::ScrollView& scroll, double above) {
    const auto keep = scroll.shared_from_this();
    // The finger stays on the screen.
    const double room = window.bounds().maxY() - 1 - from.y;
    if (room < above + 1)
        throw ShellError("a finger at " + kit::describe(from) + " has no room below it to pull " +
                         scroll.describe() + " past its header");
    std::vector<std::string> reached;
    for (int drags = 0; drags < kMostDrags; ++drags) {
        // What is left to the top, then just past what lies above the content.
        const double distance = scroll.contentOffset().y + scroll.contentInset().top + above + 1;
        const double stroke = std::min(distance, room);
        reached = drag(window, from, {0, stroke});
        if (stroke == distance)
            break;
    }
    return reached;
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
    return dragBy(scroll, {0, down ? height : -height});
}
