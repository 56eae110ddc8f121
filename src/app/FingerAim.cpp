#include "app/FingerAim.h"

#include "app/ScreenOutline.h"
#include "app/ScrollIntoView.h"
#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "kit/ItemBar.h"
#include "kit/PickerView.h"
#include "kit/SegmentedControl.h"
#include "kit/TouchDelivery.h"
#include "kit/Window.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Whether the match shows inside the window as it is, without scrolling.
bool inWindow(const TargetFinder::Match& match) {
    return TouchReach::window(*match.view) && !TouchReach::visiblePart(*match.view).isEmpty();
}

// The matches a finger could go for: those the window shows first, then those a scroll must bring in,
// each in the finder's order (frontmost first).
std::vector<TargetFinder::Match> onScreenFirst(std::vector<TargetFinder::Match> matches) {
    std::stable_partition(matches.begin(), matches.end(), inWindow);
    return matches;
}

} // namespace

// Where a finger goes for the target, once the scroll views holding it have brought it into the window:
// the middle of the visible part of the view, of the bar's item or of the wheel's row (in the root's
// coordinates).
kit::Point FingerAim::drawnPlace(const TargetFinder::Match& match) {
    kit::View& view = *match.view;
    std::optional<kit::Rect> part;
    if (const auto* bar = dynamic_cast<const kit::ItemBar*>(&view); bar && match.barItem)
        part = bar->frameOfItem(*match.barItem);
    else if (auto* picker = dynamic_cast<kit::PickerView*>(&view); picker && match.pickerRow)
        part = picker->rectForRow(match.pickerRow->row, match.pickerRow->component);
    else if (auto* segmented = dynamic_cast<kit::SegmentedControl*>(&view); segmented && match.segment >= 0)
        part = segmented->segmentRect(match.segment);
    if (!part)
        part = view.bounds();
    ScrollIntoView::bring(view, *part);
    return TouchReach::centre(view, *part);
}

// The window and point (in that window) where a finger goes for the target: the point itself, or the
// first match a person can see once scrolled into view, preferring one a finger there lands on (a button)
// to one it passes through (a title beside it). Throws ShellError saying why for the first.
std::pair<kit::Window*, kit::Point> FingerAim::at(const ShellTarget& target) {
    if (target.point) {
        const auto roots = ScreenOutline::roots();
        auto* window = dynamic_cast<kit::Window*>(roots.front().get());
        if (!window)
            throw ShellError("no window is on screen");
        // A finger goes down only where the kit lands it: past the window's edge nothing can be touched.
        if (!kit::TouchDelivery::landingView(*window, *target.point))
            throw ShellError("no finger reaches " + target.describe() + ": the window " +
                             kit::describe(window->frame()) + " takes no touch there");
        return {window, *target.point};
    }
    std::optional<std::pair<kit::Window*, kit::Point>> seenOnly;
    std::optional<std::string> problem;
    for (const auto& match : onScreenFirst(TargetFinder(ScreenOutline::roots()).find(target))) {
        kit::Window* window = TouchReach::window(*match.view);
        if (!window)
            continue;
        // Once one can be seen, none is scrolled to.
        if (seenOnly && !inWindow(match))
            break;
        try {
            const kit::Point at = drawnPlace(match);
            TouchReach::require(*match.view, at);
            const kit::Point point = TouchReach::inWindow(*match.view, at);
            if (kit::TouchDelivery::landsOn(*window, point, *match.view))
                return {window, point};
            if (!seenOnly)
                seenOnly = {window, point};
        } catch (const ShellError& error) {
            if (!problem)
                problem = error.what();
        }
    }
    if (seenOnly)
        return *seenOnly;
    throw ShellError(problem ? *problem : target.describe() + " is not in a window");
}
