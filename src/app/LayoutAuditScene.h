#pragma once

#include "kit/View.h"

#include <string>
#include <vector>

// One shown view of a tree, in drawing order, placed in the tree's root coordinates.
struct PlacedView {
    const kit::View* view = nullptr;
    std::size_t order = 0;
    kit::Rect rect;
    // The part left by the clipping ancestors.
    kit::Rect visible;
    // The nearest clipping ancestor (nullptr: none) and its rectangle.
    const kit::View* clipper = nullptr;
    kit::Rect clipperRect;
};

// What one tree draws, as the audit's checks look at it: every shown view in drawing order, the screen,
// and the list the problems go to, one line each.
class LayoutAuditScene {
public:
    // Half a point of rounding is not a fault.
    static constexpr double kTolerance = 0.5;
    // Views overlapping by less than this in both directions only touch.
    static constexpr double kOverlapMinimum = 2;

    LayoutAuditScene(kit::View& root, std::vector<std::string>& problems);

    kit::View& root() const { return m_root; }
    const kit::Rect& screen() const { return m_screen; }
    const std::vector<PlacedView>& views() const { return m_placed; }
    // The placed view showing `view`, nullptr when it is not shown.
    const PlacedView* find(const kit::View& view) const;
    void report(std::string line) const { m_problems.push_back(std::move(line)); }

    // Views that show part of their content and move it (scroll views, wheels, maps, a table row swiped
    // open to show its delete button): what lies outside them is scrolled away.
    static bool scrolls(const kit::View& view);
    // A wheel: a picker or a date picker.
    static bool isWheel(const kit::View& view);
    bool insideScroller(const kit::View& view) const { return scrollerOf(view) != nullptr; }
    // The nearest ancestor that scrolls, nullptr when none does.
    static const kit::View* scrollerOf(const kit::View& view);
    // Whether a view drawn later than `lower` and no later than `upper` hides the area from the eye (as
    // the kit's sight rule has it: an opaque enough background or a picture).
    bool hiddenBetween(std::size_t lower, std::size_t upper, const kit::Rect& area) const;
    // The first view drawn later than `under`, not inside it, that hides it from the eye at the point (root
    // coordinates) as the kit's sight rule has it; nullptr when it shows there.
    const PlacedView* coverAt(const PlacedView& under, kit::Point point) const;
    static bool within(const kit::Rect& inner, const kit::Rect& outer);
    // An overlap at least kOverlapMinimum both ways; less only touches.
    static bool significant(const kit::Rect& overlap);

private:
    void walk(const kit::View& view, kit::Point superOrigin, kit::Rect clip, const kit::View* clipper,
              kit::Rect clipperRect);

    kit::View& m_root;
    std::vector<std::string>& m_problems;
    const kit::Rect m_screen;
    std::vector<PlacedView> m_placed;
};
