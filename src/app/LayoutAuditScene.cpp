/*
 * Flattens a view tree into placed views in drawing order at construction, and answers the checks'
 * questions about it. walk places each shown view before its subviews, in root coordinates, and
 * cuts its visible part by what its clipping ancestors leave. A view's order is its index, so a
 * later one draws over an earlier one. hiddenBetween and coverAt scan that order with the kit's
 * sight rule, and within and significant apply the tolerances.
 */
#include "app/LayoutAuditScene.h"

#include "kit/Application.h"
#include "kit/DatePicker.h"
#include "kit/Geometry.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Sight.h"
#include "kit/TableViewCell.h"
#include "platform/MapView.h"

namespace {

// Farther than any view lies.
constexpr double kFar = 1e7;

} // namespace

LayoutAuditScene::LayoutAuditScene(kit::View& root, std::vector<std::string>& problems)
    : m_root(root), m_problems(problems), m_screen(kit::Application::shared().mainScreenBounds()) {
    // Only clipping views clip: what lies beyond the window is found, not hidden.
    const kit::Rect everywhere{-kFar, -kFar, 2 * kFar, 2 * kFar};
    // Starting from minus the root's own origin puts the root at (0,0): a root frame at (20,40)
    // gives superOrigin (-20,-40), and so a rect at x 0, y 0.
    walk(root, {-root.frame().x, -root.frame().y}, everywhere, nullptr, everywhere);
}

void LayoutAuditScene::walk(const kit::View& view, kit::Point superOrigin, kit::Rect clip,
                            const kit::View* clipper, kit::Rect clipperRect) {
    // A hidden or nearly transparent view is left out with its whole subtree; an alpha of 0.005 is
    // skipped.
    if (view.isHidden() || view.alpha() < 0.01)
        return;
    const kit::Rect frame = view.frame();
    const kit::Rect rect{superOrigin.x + frame.x, superOrigin.y + frame.y, frame.width, frame.height};
    // order is taken before the push, so it equals the index. The visible part is cut by the clip
    // inherited from ancestors, not by the view's own clipping.
    m_placed.push_back({&view, m_placed.size(), rect, intersection(rect, clip), clipper, clipperRect});
    // The view's own clipping applies only to its subviews, so it is taken up after the view is
    // placed.
    if (view.clipsToBounds()) {
        clip = intersection(clip, rect);
        clipper = &view;
        clipperRect = rect;
    }
    // Subviews follow the bounds origin: a scroll view at y 100 scrolled to bounds y 30 places its
    // content origin at y 70.
    const kit::Point origin{rect.x - view.bounds().x, rect.y - view.bounds().y};
    for (const auto& subview : view.subviews())
        walk(*subview, origin, clip, clipper, clipperRect);
}

const PlacedView* LayoutAuditScene::find(const kit::View& view) const {
    for (const auto& placed : m_placed)
        if (placed.view == &view)
            return &placed;
    return nullptr;
}

bool LayoutAuditScene::scrolls(const kit::View& view) {
    const auto* row = dynamic_cast<const kit::TableViewCell*>(&view);
    // A table row scrolls only while its delete confirmation button is there.
    return dynamic_cast<const kit::ScrollView*>(&view) || isWheel(view) ||
           dynamic_cast<const platform::MapView*>(&view) || (row && row->deleteConfirmationButton());
}

bool LayoutAuditScene::isWheel(const kit::View& view) {
    return dynamic_cast<const kit::PickerView*>(&view) || dynamic_cast<const kit::DatePicker*>(&view);
}

// Starts at the superview: a scroll view is inside a scroller only when one of its ancestors
// scrolls.
const kit::View* LayoutAuditScene::scrollerOf(const kit::View& view) {
    for (const kit::View* up = view.superview(); up; up = up->superview())
        if (scrolls(*up))
            return up;
    return nullptr;
}

bool LayoutAuditScene::hiddenBetween(std::size_t lower, std::size_t upper, const kit::Rect& area) const {
    // Looks at orders lower+1 through upper inclusive, kept below the count. The area must lie
    // wholly in a hider's visible part, within the tolerance.
    for (std::size_t k = lower + 1; k <= upper && k < m_placed.size(); ++k)
        if (kit::Sight::hides(*m_placed[k].view) && within(area, m_placed[k].visible))
            return true;
    return false;
}

const PlacedView* LayoutAuditScene::coverAt(const PlacedView& under, kit::Point point) const {
    // Skips views inside under, since those draw on it. Returns the first hider in drawing order,
    // not the topmost.
    for (std::size_t k = under.order + 1; k < m_placed.size(); ++k) {
        const PlacedView& over = m_placed[k];
        if (!over.view->isDescendantOf(under.view) && over.visible.contains(point) &&
            kit::Sight::hides(*over.view))
            return &over;
    }
    return nullptr;
}

bool LayoutAuditScene::within(const kit::Rect& inner, const kit::Rect& outer) {
    // With outer minX 10, an inner minX of 9.6 passes and one of 9.4 does not.
    return inner.minX() >= outer.minX() - kTolerance && inner.minY() >= outer.minY() - kTolerance &&
           inner.maxX() <= outer.maxX() + kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

bool LayoutAuditScene::significant(const kit::Rect& overlap) {
    // A 1.5 by 30 overlap only touches; 2 by 2 counts.
    return overlap.width >= kOverlapMinimum && overlap.height >= kOverlapMinimum;
}
