#include "app/LayoutAuditControls.h"

#include "app/LayoutAuditCovers.h"
#include "app/LayoutAuditScene.h"
#include "kit/Control.h"
#include "kit/Geometry.h"
#include "kit/ScrollView.h"

#include <algorithm>

namespace {

// Whether the list can scroll the control out from under a cover over part of it (the bar over a screen
// lifted over the keyboard): down when the cover lies over the list's upper half, else up.
bool listScrollsItOut(const LayoutAuditScene& scene, const kit::View& list, const PlacedView& control,
                      const kit::View& cover) {
    const auto* scroller = dynamic_cast<const kit::ScrollView*>(&list);
    const PlacedView* shownList = scene.find(list);
    const PlacedView* shownCover = scene.find(cover);
    if (!scroller || !shownList || !shownCover)
        return false;
    const kit::Rect shown = intersection(shownList->visible, scene.screen());
    const kit::Rect band = intersection(shownCover->visible, shown);
    if (band.isEmpty() || LayoutAuditScene::within(shown, band))
        return false;
    const kit::EdgeInsets inset = scroller->contentInset();
    const double offset = scroller->contentOffset().y;
    if (band.midY() < shown.midY())
        return band.maxY() - control.rect.minY() <= offset + inset.top + LayoutAuditScene::kTolerance;
    const double lowest =
        std::max(0.0, scroller->contentSize().height + inset.bottom - scroller->bounds().height);
    return control.rect.maxY() - band.minY() <= lowest - offset + LayoutAuditScene::kTolerance;
}

void checkControl(const LayoutAuditScene& scene, const kit::Control& control, const PlacedView& placed) {
    const kit::View* list = LayoutAuditScene::scrollerOf(control);
    if (list && placed.visible.isEmpty())
        return; // scrolled away
    if (!LayoutAuditScene::within(placed.visible.isEmpty() ? placed.rect : placed.visible, scene.screen())) {
        // What a list that shows on the screen carries past its edge (a screen lifted over the keyboard
        // takes its list up under the bar) is scrolled out of sight: the list brings it back. A list off
        // the screen is a fault of its own.
        const PlacedView* shownList = list ? scene.find(*list) : nullptr;
        if (shownList && !intersection(shownList->visible, scene.screen()).isEmpty())
            return;
        scene.report("control off the screen: " + control.describe() + " at " + kit::describe(placed.rect));
        return;
    }
    if (!control.isUserInteractionEnabled() || !control.isEnabled() || placed.visible.isEmpty())
        return;
    const kit::Point middle{placed.visible.midX(), placed.visible.midY()};
    kit::View* hit = scene.root().hitTest(middle);
    if (!hit || hit == &control || hit->isDescendantOf(&control))
        return;
    if (control.isDescendantOf(hit))
        scene.report("control out of a finger's reach (outside its superview): " + control.describe());
    else if (const kit::View* cover = LayoutAuditCovers::cover(scene, placed, *hit, middle);
             cover && !(list && listScrollsItOut(scene, *list, placed, *cover)))
        scene.report("control covered: " + control.describe() + " under " + cover->describe());
}

} // namespace

void LayoutAuditControls::check(const LayoutAuditScene& scene) {
    for (const auto& placed : scene.views())
        if (const auto* control = dynamic_cast<const kit::Control*>(placed.view))
            checkControl(scene, *control, placed);
}
