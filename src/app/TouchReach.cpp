/*
 * Works out where a finger lands for a view and whether a person could see the view there.
 * visiblePart takes a rectangle of the view in its root's coordinates and clips it by every
 * ancestor's bounds. centre takes the middle of what is left. aim adds finding the window, the
 * on-screen and cover checks, and the shift from root to window coordinates. window and inWindow
 * treat the keyboard's view as touched through the key window.
 */
#include "app/TouchReach.h"

#include "app/ShellError.h"
#include "kit/Application.h"
#include "kit/Geometry.h"
#include "kit/Keyboard.h"
#include "kit/Sight.h"
#include "kit/Window.h"

kit::Point TouchReach::centre(kit::View& view) {
    return centre(view, view.bounds());
}

kit::Rect TouchReach::visiblePart(kit::View& view, kit::Rect within) {
    kit::View* root = view.rootView();
    kit::Rect part = view.convertRect(within, root);
    // Each ancestor's bounds, up to and including the root's, narrow the part. For example, a part
    // spanning x 0 to 100 inside a superview spanning 50 to 80 in the root leaves 50 to 80.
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

std::pair<kit::Window*, kit::Point> TouchReach::aim(kit::View& view) {
    kit::Window* touched = window(view);
    if (!touched)
        throw ShellError(view.describe() + " is not in a window");
    const kit::Point at = centre(view);
    require(view, at);
    return {touched, inWindow(view, at)};
}

kit::Window* TouchReach::window(kit::View& view) {
    kit::View* root = view.rootView();
    if (auto* window = dynamic_cast<kit::Window*>(root))
        return window;
    // The keyboard's view has no window of its own, so a touch on it goes through the key window.
    if (root == kit::Keyboard::shared().view().get())
        return kit::Application::shared().keyWindow().get();
    return nullptr;
}

kit::Point TouchReach::inWindow(kit::View& view, kit::Point inRoot) {
    const kit::View* root = view.rootView();
    if (dynamic_cast<const kit::Window*>(root))
        return inRoot;
    // For a root that is not a window, its frame origin minus its bounds origin moves the point.
    // For example, frame x 20, bounds x 0 and point x 10 give 30.
    return {inRoot.x + root->frame().x - root->bounds().x, inRoot.y + root->frame().y - root->bounds().y};
}

void TouchReach::require(kit::View& view) {
    // Views in no window skip every check.
    if (window(view))
        require(view, centre(view));
}

void TouchReach::require(kit::View& view, kit::Point at) {
    if (!window(view))
        return;
    // A point given by the caller, such as a bar item's, need not lie inside the root.
    if (!view.rootView()->bounds().contains(at))
        throw ShellError(view.describe() + " is off screen");
    // kit::Sight decides what is drawn over this point and hides the view.
    if (kit::View* cover = kit::Sight::coverAt(view, at))
        throw ShellError(view.describe() + " is covered by " + cover->describe());
}
