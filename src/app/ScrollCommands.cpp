#include "app/ScrollCommands.h"

#include "app/ScreenOutline.h"
#include "app/ScrollIntoView.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "kit/ScrollView.h"

namespace {

// The frontmost visible scroll view a finger can drag, depth first from the front.
kit::ScrollView* frontmostScrollView(kit::View& view) {
    if (view.isHidden() || view.alpha() <= 0.01 || !view.isUserInteractionEnabled())
        return nullptr;
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto* found = frontmostScrollView(**it))
            return found;
    auto* scroll = dynamic_cast<kit::ScrollView*>(&view);
    return scroll && !TouchReach::visiblePart(*scroll).isEmpty() ? scroll : nullptr;
}

// The frontmost scroll view of the screen, null when there is none.
kit::ScrollView* frontmostOnScreen() {
    const auto roots = ScreenOutline::roots();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        if (auto* scroll = frontmostScrollView(**root))
            return scroll;
    return nullptr;
}

kit::ScrollView& scrollViewFor(const std::optional<ShellTarget>& target) {
    if (target) {
        for (const auto& match : TargetFinder(ScreenOutline::roots()).find(*target))
            if (auto* scroll = ScrollIntoView::holder(*match.view))
                return *scroll;
        throw ShellError("no scroll view holds " + target->describe());
    }
    if (auto* scroll = frontmostOnScreen())
        return *scroll;
    throw ShellError("no scroll view is on screen");
}

// How many screens `scroll TARGET` moves the list each way looking for a target not on screen.
constexpr int kMostPages = 50;

// The target's first match. A list makes its rows as they come into view, so while nothing on screen
// matches, the frontmost list moves a screen at a time, down to its end and then up to its top, as a
// person looks for a row.
TargetFinder::Match findScrolling(const ShellTarget& target) {
    for (const bool down : {true, false})
        for (int pages = 0; pages < kMostPages; ++pages) {
            try {
                return TargetFinder(ScreenOutline::roots()).find(target).front();
            } catch (const ShellError&) {
            }
            kit::ScrollView* list = frontmostOnScreen();
            if (!list || !ScrollIntoView::page(*list, down))
                break;
        }
    return TargetFinder(ScreenOutline::roots()).find(target).front();
}

} // namespace

void ScrollCommands::scroll(ShellCommand& command, std::ostream& out) {
    const bool up = command.takeKeyword("up");
    const bool down = !up && command.takeKeyword("down");
    if (!up && !down) {
        const ShellTarget target = command.target();
        command.end();
        const auto match = findScrolling(target);
        ScrollIntoView::bring(*match.view);
        TouchReach::centre(*match.view);
        out << "scrolled to " << match.view->describe() << "\n";
        return;
    }
    const std::optional<ShellTarget> target =
        command.atEnd() ? std::nullopt : std::optional<ShellTarget>(command.target());
    command.end();
    kit::ScrollView& scroll = scrollViewFor(target);
    if (!ScrollIntoView::page(scroll, down))
        throw ShellError(scroll.describe() + " cannot scroll further " + (down ? "down" : "up"));
    out << "scrolled " << (down ? "down " : "up ") << scroll.describe() << "\n";
}
