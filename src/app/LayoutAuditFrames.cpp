#include "app/LayoutAuditFrames.h"

#include "app/LayoutAuditScene.h"
#include "app/LayoutAuditText.h"
#include "common/UpdateScrollView.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/ScrollView.h"
#include "kit/Toolbar.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapView.h"
#include "platform/NoticeView.h"

#include <algorithm>

namespace {

const platform::MapAnnotationView* annotationViewHolding(const kit::View& view) {
    for (const kit::View* up = &view; up; up = up->superview())
        if (const auto* annotation = dynamic_cast<const platform::MapAnnotationView*>(up))
            return annotation;
    return nullptr;
}

// What a clipping view cuts: scrolled content is moved away on purpose, and so is a map's pin outside the
// map; a callout cut off while its pin shows is not.
bool cutOnPurpose(const LayoutAuditScene& scene, const PlacedView& placed) {
    if (dynamic_cast<const platform::MapView*>(placed.clipper)) {
        const auto* annotation = annotationViewHolding(*placed.view);
        const PlacedView* pin = annotation ? scene.find(*annotation) : nullptr;
        return annotation == placed.view || !pin ||
               !placed.clipperRect.contains({pin->rect.midX(), pin->rect.midY()});
    }
    return LayoutAuditScene::scrolls(*placed.clipper);
}

// Where a view draws: a label without a background only its glyphs, any other view all its frame.
kit::Rect drawnPart(const PlacedView& placed) {
    const auto* label = dynamic_cast<const kit::Label*>(placed.view);
    const auto& background = placed.view->backgroundColor();
    if (!label || (background && background->alpha > 0))
        return placed.rect;
    const auto text = LayoutAuditText::of(placed, kit::Runtime::current().textMeasurer());
    return text ? text->ink : kit::Rect{};
}

void checkClipping(const LayoutAuditScene& scene, const PlacedView& placed) {
    if (!placed.clipper || cutOnPurpose(scene, placed))
        return;
    const kit::Rect drawn = drawnPart(placed);
    if (!drawn.isEmpty() && !LayoutAuditScene::within(drawn, placed.clipperRect))
        scene.report("outside its clipping ancestor: " + placed.view->describe() + " in " +
                     placed.clipper->describe());
}

void checkNotice(const LayoutAuditScene& scene, const kit::View& view) {
    if (dynamic_cast<const platform::NoticeView*>(&view) && view.superview() &&
        !LayoutAuditScene::within(view.frame(), view.superview()->bounds()))
        scene.report("notice outside its host: " + view.describe() + " in " + view.superview()->describe());
}

void checkBottom(const LayoutAuditScene& scene, const PlacedView& placed) {
    const kit::View& view = *placed.view;
    const bool picker = LayoutAuditScene::isWheel(view) || dynamic_cast<const kit::Toolbar*>(&view);
    if (picker && !LayoutAuditScene::within(placed.rect, scene.screen()))
        scene.report("picker or toolbar off the screen: " + view.describe() + " at " +
                     kit::describe(placed.rect));
    if (dynamic_cast<const kit::ScrollView*>(&view) && !scene.insideScroller(view) &&
        !placed.visible.isEmpty() &&
        placed.rect.maxY() > scene.screen().maxY() + LayoutAuditScene::kTolerance)
        scene.report("list reaches below the screen: " + view.describe() + " at " +
                     kit::describe(placed.rect));
}

// A list whose length is still growing: while a finger drags it or it glides, or while a grid keeps the
// length it estimated for the items it built, which it sets right when scrolling stops.
bool stillGrowing(const kit::ScrollView& scroller) {
    const auto* grid = dynamic_cast<const UpdateScrollView*>(&scroller);
    return scroller.isDragging() || scroller.isDecelerating() || (grid && grid->hasEstimatedContentSize());
}

// Content lower than the scroll view's content size (and insets) can never be scrolled into sight, once
// the list has grown to its length.
void checkScrollable(const LayoutAuditScene& scene, const PlacedView& placed) {
    const auto* scroller = dynamic_cast<const kit::ScrollView*>(placed.view->superview());
    if (!scroller || placed.rect.isEmpty() || stillGrowing(*scroller))
        return;
    const kit::EdgeInsets inset = scroller->contentInset();
    const double reachable =
        std::max(scroller->contentSize().height + inset.bottom, scroller->bounds().height - inset.top);
    if (placed.view->frame().maxY() > reachable + LayoutAuditScene::kTolerance)
        scene.report("below its scroll view's content: " + placed.view->describe() + " reaches " +
                     kit::describeNumber(placed.view->frame().maxY()) + ", " + scroller->describe() +
                     " scrolls to " + kit::describeNumber(reachable));
}

} // namespace

void LayoutAuditFrames::check(const LayoutAuditScene& scene) {
    for (const auto& placed : scene.views()) {
        checkClipping(scene, placed);
        checkNotice(scene, *placed.view);
        checkBottom(scene, placed);
        checkScrollable(scene, placed);
    }
}
