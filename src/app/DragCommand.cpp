#include "app/DragCommand.h"

#include "app/Finger.h"
#include "app/ScreenOutline.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"

namespace {

// Whether the content can move by `distance` on one of the axes it moves on, within the offsets the
// scroll view itself allows (its content insets included).
bool canMove(const kit::ScrollView& scrollView, kit::Point distance) {
    const kit::Point offset = scrollView.contentOffset();
    const kit::Point minimum = scrollView.minimumContentOffset();
    const kit::Point maximum = scrollView.maximumContentOffset();
    const auto axis = [](double step, double at, double start, double end) {
        return (step > 0 && at < end) || (step < 0 && at > start);
    };
    return axis(distance.x, offset.x, minimum.x, maximum.x) ||
           axis(distance.y, offset.y, minimum.y, maximum.y);
}

std::shared_ptr<kit::ScrollView> scrollViewAround(kit::View& view, kit::Point distance) {
    for (kit::View* at = &view; at; at = at->superview())
        if (auto* scrollView = dynamic_cast<kit::ScrollView*>(at);
            scrollView && canMove(*scrollView, distance))
            return std::static_pointer_cast<kit::ScrollView>(scrollView->shared_from_this());
    return nullptr;
}

} // namespace

void DragCommand::drag(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const double dx = command.number("the distance across");
    const double dy = command.number("the distance down");
    command.end();
    for (const auto& match : TargetFinder(ScreenOutline::roots()).find(target)) {
        auto* window = dynamic_cast<kit::Window*>(match.view->rootView());
        if (!window)
            continue;
        const kit::Point at = target.point ? *target.point : TouchReach::centre(*match.view);
        kit::View* under = target.point ? window->hitTest(at) : match.view.get();
        const kit::Point distance{-dx, -dy};
        const auto scrollView = under ? scrollViewAround(*under, distance) : nullptr;
        Finger& finger = Finger::shared();
        finger.press(*window, at);
        finger.move({at.x + dx, at.y + dy});
        finger.lift();
        if (!scrollView)
            throw ShellError("no scroll view around " + target.describe() + " can move that way");
        scrollView->drag(distance);
        out << "dragged " << scrollView->describe() << "\n";
        return;
    }
    throw ShellError(target.describe() + " is not in a window");
}
