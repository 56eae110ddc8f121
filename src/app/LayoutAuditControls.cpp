#include "app/LayoutAuditControls.h"

#include "app/LayoutAuditCovers.h"
#include "app/LayoutAuditScene.h"
#include "kit/Control.h"

namespace {

void checkControl(const LayoutAuditScene& scene, const kit::Control& control, const PlacedView& placed) {
    if (placed.visible.isEmpty() && scene.insideScroller(control))
        return; // scrolled away
    if (!LayoutAuditScene::within(placed.visible.isEmpty() ? placed.rect : placed.visible, scene.screen())) {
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
    else if (const kit::View* cover = LayoutAuditCovers::cover(scene, placed, *hit, middle))
        scene.report("control covered: " + control.describe() + " under " + cover->describe());
}

} // namespace

void LayoutAuditControls::check(const LayoutAuditScene& scene) {
    for (const auto& placed : scene.views())
        if (const auto* control = dynamic_cast<const kit::Control*>(placed.view))
            checkControl(scene, *control, placed);
}
