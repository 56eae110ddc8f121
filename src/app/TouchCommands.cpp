#include "app/TouchCommands.h"

#include "app/Finger.h"
#include "app/FingerTap.h"
#include "app/ScreenOutline.h"
#include "app/Settling.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Slider.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "platform/AlertPresenter.h"
#include "platform/RefreshHeader.h"

#include <algorithm>

namespace {

void printLine(std::ostream& out, const std::string& line) {
    out << line << "\n";
}

void printLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        printLine(out, line);
}

// Where a finger goes for the target: the point itself, or the middle of the view's visible part.
kit::Point aimPoint(const ShellTarget& target, kit::View& view) {
    return target.point ? *target.point : TouchReach::centre(view);
}

// The window and point of the frontmost match that lies in a window.
std::pair<kit::Window*, kit::Point> aim(const ShellTarget& target) {
    for (const auto& match : TargetFinder(ScreenOutline::roots()).find(target))
        if (auto* window = dynamic_cast<kit::Window*>(match.view->rootView()))
            return {window, aimPoint(target, *match.view)};
    throw ShellError(target.describe() + " is not in a window");
}

void selectTableRow(kit::TableView& table, int row, int section, std::ostream& out) {
    if (section >= table.numberOfSections() || row >= table.numberOfRows(section))
        throw ShellError(table.describe() + " has no row " + kit::IndexPath{section, row}.describe());
    const kit::IndexPath path{section, row};
    // A row out of view is scrolled to first, as a person would.
    if (!table.cellForRow(path))
        table.scrollToRow(path, kit::TableView::ScrollPosition::None, false);
    table.selectRow(path);
    printLine(out, "selected row " + path.describe() + " of " + table.describe());
}

void selectPickerRow(kit::PickerView& picker, int row, int component, std::ostream& out) {
    if (component >= picker.numberOfComponents() || row >= picker.numberOfRows(component))
        throw ShellError(picker.describe() + " has no row " + std::to_string(row) + " in component " +
                         std::to_string(component));
    picker.userSelectRow(row, component);
    printLine(out, "selected row " + std::to_string(row) + " of component " + std::to_string(component) +
                       ": " + picker.describe());
}

std::shared_ptr<kit::SwipeGestureRecognizer> swipeRecognizer(const kit::View& view,
                                                             kit::SwipeDirection direction) {
    for (const auto& recognizer : view.gestureRecognizers())
        if (auto swipe = std::dynamic_pointer_cast<kit::SwipeGestureRecognizer>(recognizer))
            if (swipe->isEnabled() &&
                (static_cast<unsigned>(swipe->direction()) & static_cast<unsigned>(direction)) != 0)
                return swipe;
    return nullptr;
}

} // namespace

void TouchCommands::tap(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    command.end();
    for (const auto& match : TargetFinder(ScreenOutline::roots()).find(target)) {
        auto tap = FingerTap::reaching(match);
        auto* window = dynamic_cast<kit::Window*>(match.view->rootView());
        if (!window) {
            if (!tap)
                continue;
            printLines(out, tap->perform());
            return;
        }
        const kit::Point at = aimPoint(target, *match.view);
        kit::View* hit = window->hitTest(at);
        if (!TouchReach::lands(hit, *match.view)) {
            if (tap)
                TouchReach::require(*match.view);
            // What takes no touch lets the finger through to what lies under it (a label over a button).
            tap = hit ? FingerTap::reaching({hit->shared_from_this(), -1, nullptr}) : std::nullopt;
        }
        if (!tap)
            continue;
        Finger::send(*window, kit::TouchEvent::Phase::Began, at, at);
        Finger::send(*window, kit::TouchEvent::Phase::Ended, at, at);
        printLines(out, tap->perform());
        return;
    }
    throw ShellError(target.describe() + " takes no tap");
}

void TouchCommands::press(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    command.end();
    const auto [window, at] = aim(target);
    printLines(out, Finger::shared().press(*window, at));
}

void TouchCommands::move(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    command.end();
    printLines(out, Finger::shared().move(aim(target).second));
}

void TouchCommands::lift(ShellCommand& command, std::ostream& out) {
    command.end();
    printLines(out, Finger::shared().lift());
}

void TouchCommands::hold(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const kit::Seconds duration = command.duration("the seconds to hold");
    command.end();
    const auto [window, at] = aim(target);
    Finger& finger = Finger::shared();
    printLines(out, finger.press(*window, at));
    try {
        Settling::pass(duration);
    } catch (const std::exception&) {
        finger.lift();
        throw;
    }
    out << "held " << kit::describeNumber(duration.count()) << " s\n";
    printLines(out, finger.lift());
}

void TouchCommands::select(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const int row = command.index("a row");
    const int column = command.atEnd() ? 0 : command.index("a column");
    command.end();
    auto view = TargetFinder(ScreenOutline::roots())
                    .findInside(target, "a table or a picker", [](const kit::View& view) {
                        return dynamic_cast<const kit::TableView*>(&view) ||
                               dynamic_cast<const kit::PickerView*>(&view);
                    });
    TouchReach::require(*view);
    if (auto* table = dynamic_cast<kit::TableView*>(view.get()))
        selectTableRow(*table, row, column, out);
    else
        selectPickerRow(static_cast<kit::PickerView&>(*view), row, column, out);
}

void TouchCommands::slide(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const double value = command.number("a value");
    command.end();
    auto slider = TargetFinder(ScreenOutline::roots()).findInside<kit::Slider>(target, "a slider");
    if (!slider->acceptsTouches())
        throw ShellError(slider->describe() + " takes no touch");
    TouchReach::require(*slider);
    slider->slide(value);
    printLine(out, "slid " + slider->describe());
}

void TouchCommands::swipe(ShellCommand& command, std::ostream& out) {
    const std::string word = command.word("a direction (left or right)");
    if (word != "left" && word != "right")
        throw ShellError("swipe goes left or right, not " + kit::quoted(word));
    const std::optional<ShellTarget> target =
        command.atEnd() ? std::nullopt : std::optional<ShellTarget>(command.target());
    command.end();
    const auto direction = word == "left" ? kit::SwipeDirection::Left : kit::SwipeDirection::Right;
    kit::View* hit = nullptr;
    if (target) {
        const auto [window, at] = aim(*target);
        hit = window->hitTest(at);
    } else {
        const kit::ViewPtr front = ScreenOutline::roots().back();
        const kit::Rect area = front->bounds();
        hit = front->hitTest({area.midX(), area.midY()});
    }
    for (kit::View* view = hit; view; view = view->superview()) {
        if (auto recognizer = swipeRecognizer(*view, direction)) {
            printLine(out, "swiped " + word + " over " + view->describe());
            recognizer->swipe(direction);
            return;
        }
        // A row swiped to the left shows its delete button when its table lets it be deleted.
        if (const auto row =
                direction == kit::SwipeDirection::Left ? FingerTap::tableRow(*view) : std::nullopt)
            if (row->first->swipeToDelete(row->second)) {
                printLine(out,
                          "swiped left over row " + row->second.describe() + " of " + row->first->describe());
                return;
            }
    }
    throw ShellError("nothing under the finger takes a swipe to the " + word);
}

void TouchCommands::pull(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    command.end();
    const auto list =
        TargetFinder(ScreenOutline::roots()).findInside<kit::ScrollView>(target, "a scrolling list");
    TouchReach::require(*list);
    for (const auto& subview : list->subviews())
        if (auto header = std::dynamic_pointer_cast<platform::RefreshHeader>(subview);
            header && !header->isHidden()) {
            printLine(out, "pulled " + list->describe());
            header->pull();
            return;
        }
    throw ShellError(list->describe() + " has no refresh header to pull");
}

void TouchCommands::pressAlertButton(ShellCommand& command, std::ostream& out) {
    const std::string title = command.text("a button title");
    command.end();
    platform::AlertPresenter& presenter = platform::AlertPresenter::shared();
    const auto& dialogs = presenter.visible();
    if (dialogs.empty())
        throw ShellError("no alert or action sheet is on screen");
    const auto dialog = std::find_if(dialogs.rbegin(), dialogs.rend(), [&](const auto& shown) {
        const auto titles = shown->buttonTitles();
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    });
    if (dialog == dialogs.rend())
        throw ShellError("no alert or action sheet on screen has a button " + kit::quoted(title));
    const std::string line = "pressed " + kit::quoted(title) + " on " + (*dialog)->describe();
    presenter.pressButton(title);
    printLine(out, line);
}
