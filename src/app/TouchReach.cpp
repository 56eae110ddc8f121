#include "app/TouchReach.h"

#include "app/RectIntersection.h"
#include "app/ShellError.h"
#include "kit/Window.h"

kit::Point TouchReach::centre(kit::View& view) {
    return centre(view, view.bounds());
}

kit::Rect TouchReach::visiblePart(kit::View& view, kit::Rect within) {
    kit::View* root = view.rootView();
    kit::Rect part = view.convertRect(within, root);
    for (const kit::View* outer = view.superview(); outer; outer = outer->superview())
        part = intersection(part, outer->convertRect(outer->bounds(), root));
    return part;
}

kit::Rect TouchReach::visiblePart(kit::View& view) {
    return visiblePart(view, view.bounds());
}

kit::Point TouchReach::centre(kit::View& view, kit::Rect within) {
    const kit::Rect part = visiblePart(view, within);
    if (part.isEmpty())
        throw ShellError(view.describe() + " is off screen");
    return {part.midX(), part.midY()};
}

bool TouchReach::isAbove(const kit::View& upper, const kit::View& lower) {
    // The branches of the nearest view holding both decide: the later subview is drawn later.
    for (const kit::View* branch = &upper; branch; branch = branch->superview()) {
        const kit::View* parent = branch->superview();
        if (&lower == parent)
            return true;
        if (!parent || !lower.isDescendantOf(parent))
            continue;
        const auto& siblings = parent->subviews();
        for (const auto& sibling : siblings) {
            if (sibling.get() == branch)
                return false;
            if (&lower == sibling.get() || lower.isDescendantOf(sibling.get()))
                return true;
        }
    }
    return false;
}

bool TouchReach::lands(const kit::View* hit, const kit::View& view) {
    return hit && (hit->isDescendantOf(&view) || view.isDescendantOf(hit));
}

void TouchReach::require(kit::View& view) {
    if (dynamic_cast<kit::Window*>(view.rootView()))
        require(view, centre(view));
}

void TouchReach::require(kit::View& view, kit::Point at) {
    kit::View* root = view.rootView();
    if (!dynamic_cast<kit::Window*>(root))
        return;
    kit::View* hit = root->hitTest(at);
    if (!hit)
        throw ShellError(view.describe() + " is off screen");
    if (lands(hit, view))
        return;
    // Named by the outermost view of the branch that covers it (the alert, not its box).
    kit::View* cover = hit;
    while (cover->superview() && !view.isDescendantOf(cover->superview()))
        cover = cover->superview();
    throw ShellError(view.describe() + " is covered by " + cover->describe());
}
