#include "app/ScrollIntoView.h"

#include "app/Finger.h"
#include "app/Settling.h"
#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "kit/ScrollView.h"
#include "kit/TouchDelivery.h"
#include "kit/Window.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Strokes beyond those the distance needs, for a list that grows each time it comes to rest.
constexpr int kStrokesForGrowth = 50;
// A finger's stroke across what shows of a scroll view keeps this far inside it.
constexpr double kStrokeInset = 1;

// The strokes of at most `stroke` points that cover the distance, and those a growing list may add.
int mostStrokes(double distance, double stroke) {
    const double needed = std::ceil(std::abs(distance) / std::max(stroke, 1.0));
    return static_cast<int>(std::min(needed, 1e6)) + kStrokesForGrowth;
}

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

// The longest stroke a finger makes across the visible part of a scroll view along each axis, staying
// inside it.
kit::Point longestStroke(kit::Rect visible) {
    return {std::max(0.0, visible.width - 2 * kStrokeInset),
            std::max(0.0, visible.height - 2 * kStrokeInset)};
}

// Where along one axis of the visible part [min, max) a stroke of `length` starts: in the middle, or as near
// it as lets the stroke end inside.
double strokeStart(double min, double max, double length) {
    return std::clamp((min + max) / 2, min + kStrokeInset - length, max - kStrokeInset - length);
}

// Drags the content towards `distance` (offset direction) with one stroke of a finger across what shows
// of it, as far as the stroke stays inside that part. Returns whether the content moved.
bool dragBy(kit::ScrollView& scroll, kit::Point distance) {
    const kit::Rect visible = TouchReach::visiblePart(scroll);
    const kit::Point longest = longestStroke(visible);
    const kit::Point translation{-std::clamp(distance.x, -longest.x, longest.x),
                                 -std::clamp(distance.y, -longest.y, longest.y)};
    if (visible.isEmpty() || !scroll.canPan(translation))
        return false;
    const kit::Point before = scroll.contentOffset();
    kit::Window* window = TouchReach::window(scroll);
    if (!window)
        return false;
    const kit::Point at =
        TouchReach::inWindow(scroll, {strokeStart(visible.minX(), visible.maxX(), translation.x),
                                      strokeStart(visible.minY(), visible.maxY(), translation.y)});
    ScrollIntoView::drag(*window, at, translation);
    // Tables make the rows that came into view.
    scroll.layoutIfNeeded();
    return scroll.contentOffset() != before;
}

} // namespace

std::vector<std::string> ScrollIntoView::drag(kit::Window& window, kit::Point from, kit::Point distance,
                                              double seconds) {
    // A short drag first goes past the slop, so that it pans rather than taps.
    std::vector<kit::Point> path;
    const double length = std::hypot(distance.x, distance.y);
    if (length > 0 && length <= kit::TouchDelivery::kPanSlop) {
        const double beyond = (kit::TouchDelivery::kPanSlop + 1) / length;
        path.push_back({from.x + distance.x * beyond, from.y + distance.y * beyond});
    }
    path.push_back({from.x + distance.x, from.y + distance.y});
    // A finger stays on the glass.
    for (const kit::Point point : path)
        if (!window.bounds().contains(point))
            throw ShellError("a drag from " + kit::describe(from) + " by " + kit::describe(distance) +
                             " reaches " + kit::describe(point) + ", off the window " +
                             kit::describe(window.bounds()));
    kit::View* hit = kit::TouchDelivery::landingView(window, from);
    const std::weak_ptr<kit::View> under = hit ? hit->weak_from_this() : std::weak_ptr<kit::View>();
    Finger& finger = Finger::shared();
    std::vector<std::string> reached = finger.press(window, from);
    for (std::size_t i = 0; i < path.size(); ++i)
        for (auto& line : finger.move(path[i], i + 1 == path.size() ? seconds : 0))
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
    std::optional<int> most;
    for (int drags = 0; !most || drags < *most; ++drags) {
        const kit::Rect shown = shownArea(scroll);
        if (shown.isEmpty())
            return;
        const kit::Rect wanted = view.convertRect(part, &scroll);
        const kit::Point distance{shift(wanted.minX(), wanted.maxX(), shown.minX(), shown.maxX()),
                                  shift(wanted.minY(), wanted.maxY(), shown.minY(), shown.maxY())};
        if (!most) {
            const kit::Point longest = longestStroke(TouchReach::visiblePart(scroll));
            most = std::max(mostStrokes(distance.x, longest.x), mostStrokes(distance.y, longest.y));
        }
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
    // What is left to the top, then just past what lies above the content.
    const auto distance = [&] { return scroll.contentOffset().y + scroll.contentInset().top + above + 1; };
    const int most = mostStrokes(distance(), room);
    for (int strokes = 0; strokes < most; ++strokes) {
        const double left = distance();
        const double stroke = std::min(left, room);
        auto reached = drag(window, from, {0, stroke});
        if (stroke == left)
            return reached;
    }
    throw ShellError(scroll.describe() + " is still " + kit::describeNumber(distance()) +
                     " points below its top after " + std::to_string(most) + " strokes of a finger");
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
    // A stroke inside what shows is a little shorter than its height: a second one makes up the rest.
    const double target = scroll.contentOffset().y + (down ? height : -height);
    bool moved = false;
    for (int strokes = 0; strokes < mostStrokes(height, longestStroke(TouchReach::visiblePart(scroll)).y);
         ++strokes) {
        const double left = target - scroll.contentOffset().y;
        if (left == 0 || !dragBy(scroll, {0, left}))
            break;
        moved = true;
    }
    return moved;
}
