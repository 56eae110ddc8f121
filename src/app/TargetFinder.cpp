/*
 * Resolves a ShellTarget to views. A point goes through hit-testing; tags, texts and images are
 * found by a depth-first walk over each root in drawing order that skips hidden or
 * near-transparent subtrees. find() collects matches backmost first, then either picks the N-th
 * for [N] or reverses them so the frontmost comes first. candidatesInside climbs from each match
 * to the nearest view that fits a predicate, optionally falling back to a lone neighbour found by
 * companion(). reachInside then scrolls each candidate into view and returns the first a finger
 * can reach.
 */
#include "app/TargetFinder.h"

#include "app/ScrollIntoView.h"
#include "app/ShellError.h"
#include "app/TouchReach.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/ItemBar.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/PickerView.h"
#include "kit/SegmentedControl.h"
#include "kit/TableViewCell.h"
#include "kit/TextInput.h"
#include "kit/Toolbar.h"

#include <algorithm>

namespace {

using Match = TargetFinder::Match;

// Items drawn from their title; an item with a custom view is found through that view.
void addItemMatch(const std::shared_ptr<kit::BarButtonItem>& item, const std::string& text,
                  const kit::ViewPtr& bar, std::vector<Match>& matches) {
    if (item && !item->customView() && item->title() == text)
        matches.push_back({bar, -1, item});
}

void addTextMatches(const kit::ViewPtr& view, const std::string& text, std::vector<Match>& matches) {
    if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) {
        if (label->text() == text)
            matches.push_back({view, -1, nullptr});
    } else if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) {
        if (button->currentTitle() == text)
            matches.push_back({view, -1, nullptr});
    } else if (auto input = std::dynamic_pointer_cast<kit::TextInput>(view)) {
        // An empty input shows its placeholder and is matched by it; once it holds text, the
        // placeholder no longer counts.
        const bool shown = input->text().empty() ? input->placeholder() == text
                                                 : !input->isSecureTextEntry() && input->text() == text;
        if (shown)
            matches.push_back({view, -1, nullptr});
    } else if (auto segmented = std::dynamic_pointer_cast<kit::SegmentedControl>(view)) {
        // Each segment with the title gives its own match carrying its index, so two segments
        // titled alike count as two for [N].
        for (int i = 0; i < segmented->numberOfSegments(); ++i)
            if (segmented->titleForSegment(i) == text)
                matches.push_back({view, i, nullptr});
    } else if (auto bar = std::dynamic_pointer_cast<kit::NavigationBar>(view)) {
        if (auto item = bar->topItem()) {
            // Only the top item's left and right items are checked here; anything else the bar
            // draws is reached as subviews.
            addItemMatch(item->leftBarButtonItem(), text, view, matches);
            addItemMatch(item->rightBarButtonItem(), text, view, matches);
        }
    } else if (auto toolbar = std::dynamic_pointer_cast<kit::Toolbar>(view)) {
        for (const auto& item : toolbar->items())
            addItemMatch(item, text, view, matches);
    }
}

bool showsImage(const kit::View& view, const std::string& name) {
    auto named = [&name](const kit::ImagePtr& image) { return image && image->name() == name; };
    if (auto* imageView = dynamic_cast<const kit::ImageView*>(&view))
        return named(imageView->image());
    if (auto* button = dynamic_cast<const kit::Button*>(&view))
        return named(button->currentImage()) || named(button->currentBackgroundImage());
    return false;
}

void collect(const kit::ViewPtr& view, const ShellTarget& target, std::vector<Match>& matches);

// A wheel's rows: those drawn from a title match by it; what a row view shows is found inside it and
// names that row.
void collectPickerRows(kit::PickerView& picker, const ShellTarget& target, std::vector<Match>& matches) {
    // Only the rows the wheel reports as visible are searched, component by component.
    for (int component = 0; component < picker.numberOfComponents(); ++component)
        for (const auto& row : picker.visibleRows(component)) {
            const TargetFinder::PickerRow named{component, row.row};
            if (row.view) {
                // Matches found inside a row view are afterwards stamped with that row, by
                // remembering where they began in the list.
                const std::size_t first = matches.size();
                collect(row.view, target, matches);
                for (std::size_t i = first; i < matches.size(); ++i)
                    matches[i].pickerRow = named;
            } else if (!target.tag && target.image.empty() && row.title == target.text) {
                matches.push_back({picker.shared_from_this(), -1, nullptr, named});
            }
        }
}

// Depth first in drawing order, visible views only.
void collect(const kit::ViewPtr& view, const ShellTarget& target, std::vector<Match>& matches) {
    // A hidden or nearly transparent view (alpha at most 0.01) is skipped together with everything
    // inside it.
    if (view->isHidden() || view->alpha() <= 0.01)
        return;
    // Exactly one kind of test runs per view, chosen by which field of the target is set.
    if (target.tag) {
        if (view->tag() == *target.tag)
            matches.push_back({view, -1, nullptr});
    } else if (!target.image.empty()) {
        if (showsImage(*view, target.image))
            matches.push_back({view, -1, nullptr});
    } else {
        addTextMatches(view, target.text, matches);
    }
    // A picker's subviews are not walked; its rows are searched through visibleRows instead, which
    // keeps each row match tied to its component and row.
    if (auto* picker = dynamic_cast<kit::PickerView*>(view.get())) {
        collectPickerRows(*picker, target, matches);
        return;
    }
    for (const auto& subview : view->subviews())
        collect(subview, target, matches);
}

// The views that fit among the view's subviews, depth first, visible ones only.
void collectFitting(const kit::ViewPtr& view, const std::function<bool(const kit::View&)>& fits,
                    std::vector<kit::ViewPtr>& found) {
    // Unlike collect, the starting view itself is not tested, only what lies inside it.
    for (const auto& subview : view->subviews()) {
        if (subview->isHidden() || subview->alpha() <= 0.01)
            continue;
        if (fits(*subview))
            found.push_back(subview);
        collectFitting(subview, fits, found);
    }
}

} // namespace

std::vector<Match> TargetFinder::find(const ShellTarget& target) const {
    std::vector<Match> matches;
    // A point hit-tests instead of walking the roots.
    if (target.point)
        matches = viewsAt(*target.point);
    else
        for (const auto& root : m_roots)
            collect(root, target, matches);
    if (matches.empty())
        throw ShellError(target.tag     ? "no view on screen has the tag " + target.describe()
                         : target.point ? "nothing on screen is at " + target.describe()
                         : !target.image.empty()
                             ? "no button or image view on screen shows " + target.describe()
                             : "nothing on screen shows " + target.describe());
    // [N] counts in drawing order (backmost first, before the reversal) from 1: with three matches
    // [2] is the second one the walk found, and [4] throws naming the count.
    if (target.index) {
        if (static_cast<std::size_t>(*target.index) > matches.size())
            throw ShellError(target.describe() + ": only " + std::to_string(matches.size()) +
                             (matches.size() == 1 ? " view matches" : " views match"));
        return {matches[static_cast<std::size_t>(*target.index) - 1]};
    }
    // Without [N], reversing puts the frontmost match first, which callers take as the one a
    // finger reaches first.
    std::reverse(matches.begin(), matches.end());
    return matches;
}

// The view a finger at the point would hit, then the views it lies in, in drawing order.
std::vector<Match> TargetFinder::viewsAt(kit::Point point) const {
    std::vector<Match> matches;
    // Only the first root is hit-tested; no hit gives an empty list, and find() then throws.
    kit::View* hit = m_roots.front()->hitTest(point);
    if (!hit)
        return matches;
    matches.push_back(matchAt(*hit, point));
    // Ancestors are added from the hit view outward; this reversal puts them outermost first, so
    // find()'s own reversal leaves the hit view first.
    for (kit::View* view = hit->superview(); view; view = view->superview())
        matches.push_back({view->shared_from_this(), -1, nullptr});
    std::reverse(matches.begin(), matches.end());
    return matches;
}

Match TargetFinder::matchAt(kit::View& hit, kit::Point point) {
    Match match{hit.shared_from_this(), -1, nullptr};
    // On an item bar the point is converted from root coordinates into the bar's own before asking
    // which item lies there; elsewhere barItem stays null.
    if (const auto* bar = dynamic_cast<const kit::ItemBar*>(&hit))
        match.barItem = bar->itemAt(hit.rootView()->convertPoint(point, &hit));
    return match;
}

kit::ViewPtr TargetFinder::companion(kit::View& view, const std::function<bool(const kit::View&)>& fits) {
    // Climbs outward one ancestor at a time. At each level exactly one fitting view inside ends
    // the search with it, and several end it with null. A table cell holding none also ends it, so
    // nothing is borrowed from a neighbouring row.
    for (kit::View* outer = view.superview(); outer; outer = outer->superview()) {
        std::vector<kit::ViewPtr> found;
        collectFitting(outer->shared_from_this(), fits, found);
        const bool row = dynamic_cast<kit::TableViewCell*>(outer) != nullptr;
        if (found.size() == 1)
            return found.front();
        if (!found.empty() || row)
            return nullptr;
    }
    return nullptr;
}

std::vector<kit::ViewPtr> TargetFinder::candidatesInside(const ShellTarget& target, const std::string& kind,
                                                         const std::function<bool(const kit::View&)>& fits,
                                                         bool beside) const {
    std::vector<kit::ViewPtr> candidates;
    const auto matches = find(target);
    // For each match the first view from the match upward that fits is taken, the match itself
    // included; several matches may yield the same view.
    for (const Match& match : matches)
        for (kit::View* view = match.view.get(); view; view = view->superview())
            if (fits(*view)) {
                candidates.push_back(view->shared_from_this());
                break;
            }
    // The beside fallback applies only to text targets, and only when no match lies in a fitting
    // view.
    if (candidates.empty() && beside && !target.text.empty())
        for (const Match& match : matches)
            if (auto named = companion(*match.view, fits))
                candidates.push_back(named);
    if (candidates.empty())
        throw ShellError(target.describe() + " is not " + kind + " and lies in none");
    return candidates;
}

kit::ViewPtr TargetFinder::findInside(const ShellTarget& target, const std::string& kind,
                                      const std::function<bool(const kit::View&)>& fits) const {
    return candidatesInside(target, kind, fits, false).front();
}

kit::ViewPtr TargetFinder::reachInside(const ShellTarget& target, const std::string& kind,
                                       const std::function<bool(const kit::View&)>& fits, bool beside) const {
    std::optional<std::string> problem;
    // Candidates are tried in order, and failures to scroll or reach are caught. Only the first
    // failure's message is kept and rethrown when none succeeds; candidatesInside throws rather
    // than return empty, so that message exists by then.
    for (const auto& candidate : candidatesInside(target, kind, fits, beside)) {
        try {
            ScrollIntoView::bring(*candidate);
            TouchReach::require(*candidate);
            return candidate;
        } catch (const ShellError& error) {
            if (!problem)
                problem = error.what();
        }
    }
    throw ShellError(*problem);
}
