#include "app/TouchCommands.h"

#include "app/Finger.h"
#include "app/FingerTap.h"
#include "app/ScreenOutline.h"
#include "app/ScrollIntoView.h"
#include "app/Settling.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "kit/ItemBar.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Slider.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/Switch.h"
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

// Where a finger goes for the target, once the scroll views holding it have brought it into the window:
// the point itself, or the middle of the visible part of the view, of the bar's item or of the wheel's row.
kit::Point aimPoint(const ShellTarget& target, const TargetFinder::Match& match) {
    if (target.point)
        return *target.point;
    kit::View& view = *match.view;
    std::optional<kit::Rect> part;
    if (const auto* bar = dynamic_cast<const kit::ItemBar*>(&view); bar && match.barItem)
        part = bar->frameOfItem(*match.barItem);
    else if (auto* picker = dynamic_cast<kit::PickerView*>(&view); picker && match.pickerRow)
        part = picker->rectForRow(match.pickerRow->row, match.pickerRow->component);
    if (!part)
        part = view.bounds();
    ScrollIntoView::bring(view, *part);
    return TouchReach::centre(view, *part);
}

// The window and point of the first match a finger reaches (or else of the first on screen, where the
// finger lands on what covers it).
std::pair<kit::Window*, kit::Point> aim(const ShellTarget& target) {
    std::optional<std::pair<kit::Window*, kit::Point>> covered;
    std::optional<std::string> problem;
    for (const auto& match : TargetFinder(ScreenOutline::roots()).find(target)) {
        auto* window = dynamic_cast<kit::Window*>(match.view->rootView());
        if (!window)
            continue;
        try {
            const kit::Point at = aimPoint(target, match);
            if (target.point || TouchReach::lands(window->hitTest(at), *match.view))
                return {window, at};
            if (!covered)
                covered = {window, at};
        } catch (const ShellError& error) {
            if (!problem)
                problem = error.what();
        }
    }
    if (covered)
        return *covered;
    throw ShellError(problem ? *problem : target.describe() + " is not in a window");
}

// A text that names a label in a table row whose one control is a switch names that switch.
std::optional<TargetFinder::Match> rowSwitch(const ShellTarget& target, const TargetFinder::Match& match) {
    if (target.text.empty())
        return std::nullopt;
    bool inRow = false;
    for (kit::View* view = match.view.get(); view && !inRow; view = view->superview())
        inRow = dynamic_cast<kit::TableViewCell*>(view) != nullptr;
    if (!inRow)
        return std::nullopt;
    auto control = TargetFinder::companion(*match.view, [](const kit::View& view) {
        return dynamic_cast<const kit::Control*>(&view) != nullptr;
    });
    if (!std::dynamic_pointer_cast<kit::Switch>(control))
        return std::nullopt;
    return TargetFinder::Match{control, -1, nullptr};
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
    // The first match a finger reaches wins; why the first one could not be reached is said when none can.
    std::optional<std::string> problem;
    for (auto match : TargetFinder(ScreenOutline::roots()).find(target)) {
        auto tap = FingerTap::reaching(match);
        if (!tap || !tap->reachesControl())
            if (auto named = rowSwitch(target, match)) {
                match = *named;
                tap = FingerTap::reaching(match);
            }
        auto* window = dynamic_cast<kit::Window*>(match.view->rootView());
        if (!window) {
            if (!tap)
                continue;
            printLines(out, tap->perform());
            return;
        }
        kit::Point at;
        try {
            at = aimPoint(target, match);
            kit::View* hit = window->hitTest(at);
            if (!TouchReach::lands(hit, *match.view)) {
                // What takes no touch lets the finger through to what lies under it (a label over a
                // button), not to what covers it.
                if (tap || (hit && TouchReach::isAbove(*hit, *match.view)))
                    TouchReach::require(*match.view, at);
                tap = hit ? FingerTap::reaching(TargetFinder::matchAt(*hit, at)) : std::nullopt;
            }
        } catch (const ShellError& error) {
            if (!problem)
                problem = error.what();
            continue;
        }
        if (!tap)
            continue;
        Finger::send(*window, kit::TouchEvent::Phase::Began, at, at);
        Finger::send(*window, kit::TouchEvent::Phase::Ended, at, at);
        printLines(out, tap->perform());
        return;
    }
    throw ShellError(problem ? *problem : target.describe() + " takes no tap");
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
    if (command.atEnd()) {
        printLines(out, Finger::shared().lift());
        return;
    }
    const std::string how = command.word("cancel");
    command.end();
    if (how != "cancel")
        throw ShellError("lift takes nothing or \"cancel\", not " + kit::quoted(how));
    printLines(out, Finger::shared().cancel());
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
                    .reachInside(target, "a table or a picker", [](const kit::View& view) {
                        return dynamic_cast<const kit::TableView*>(&view) ||
                               dynamic_cast<const kit::PickerView*>(&view);
                    });
    if (auto* table = dynamic_cast<kit::TableView*>(view.get()))
        selectTableRow(*table, row, column, out);
    else
        selectPickerRow(static_cast<kit::PickerView&>(*view), row, column, out);
}

void TouchCommands::slide(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const double value = command.number("a value");
    command.end();
    // A slider may be named by the text beside it.
    auto slider = TargetFinder(ScreenOutline::roots()).reachInside<kit::Slider>(target, "a slider", true);
    if (!slider->acceptsTouches())
        throw ShellError(slider->describe() + " takes no touch");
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
        TargetFinder(ScreenOutline::roots()).reachInside<kit::ScrollView>(target, "a scrolling list");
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
