/*
 * Implements the touch commands. Each reads its arguments, aims at the named view through
 * FingerAim, TargetFinder and TouchReach, then drives a finger or a drag. The lines the touch
 * produced are checked for the effect it should have had: on success they are printed, and when
 * the expected line is missing a ShellError is thrown, so a touch landing on the wrong thing fails
 * instead of passing silently. press, move and lift work on the one shared Finger, so a press can
 * be followed by moves and a lift on later lines; hold and slide press and lift within one
 * command.
 */
#include "app/TouchCommands.h"

#include "app/DragCommand.h"
#include "app/Finger.h"
#include "app/FingerAim.h"
#include "app/ScreenOutline.h"
#include "app/ScrollIntoView.h"
#include "app/Settling.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "app/WheelStrokes.h"
#include "kit/ItemBar.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/SegmentedControl.h"
#include "kit/Sight.h"
#include "kit/Slider.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "platform/AlertPresenter.h"
#include "platform/RefreshHeader.h"

#include <algorithm>
#include <tuple>

namespace {

// How far a swipe's finger travels across; it flicks at DragCommand's fast speed.
constexpr double kSwipeDistance = 100;

void printLine(std::ostream& out, const std::string& line) {
    out << line << "\n";
}

void printLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        printLine(out, line);
}

// Why a tap that reached nothing did nothing.
std::string noTap(const ShellTarget& target, kit::Window& window, kit::Point at) {
    // The keyboard over the window takes the touch: its keys are typed with `type`.
    if (kit::View* cover = kit::Sight::coverAt(window, at))
        return target.describe() + " is covered by " + cover->describe();
    // When nothing covers the point, a control there that refuses touches is named as the reason;
    // otherwise the target itself is blamed.
    if (auto* control = dynamic_cast<kit::Control*>(window.hitTest(at));
        control && !control->acceptsTouches())
        return control->describe() + " takes no touch";
    return target.describe() + " takes no tap";
}

// The list's refresh header on show, null when it has none.
std::shared_ptr<platform::RefreshHeader> refreshHeader(kit::ScrollView& list) {
    // Returns the first visible RefreshHeader among the list's direct subviews.
    for (const auto& subview : list.subviews())
        if (auto header = std::dynamic_pointer_cast<platform::RefreshHeader>(subview);
            header && !header->isHidden())
            return header;
    return nullptr;
}

// `tap switch TARGET`: the switch named, or the one switch beside a text (in its table row).
std::pair<kit::Window*, kit::Point> aimAtSwitch(const ShellTarget& target) {
    // With beside, `tap switch "Sound"` finds the one switch in the label's table row when the
    // label is not itself inside a switch.
    auto toggle = TargetFinder(ScreenOutline::roots()).reachInside<kit::Switch>(target, "a switch", true);
    return TouchReach::aim(*toggle);
}

// A finger drags the list until the row shows and taps its middle, as a person selects a row.
void selectTableRow(kit::TableView& table, int row, int section, std::ostream& out) {
    // Section and row are checked against the table's counts before any scrolling; negative values
    // never arrive because ShellCommand::index rejects them.
    if (section >= table.numberOfSections() || row >= table.numberOfRows(section))
        throw ShellError(table.describe() + " has no row " + kit::IndexPath{section, row}.describe());
    const kit::IndexPath path{section, row};
    // cellForRow is asked only after the row's rect has been scrolled into view; a null cell means
    // the scroll did not bring it in.
    ScrollIntoView::bringContent(table, table.rectForRow(path));
    const kit::TableViewCellPtr cell = table.cellForRow(path);
    if (!cell)
        throw ShellError("no finger brings row " + path.describe() + " of " + table.describe() +
                         " into view");
    const auto [window, at] = TouchReach::aim(*cell);
    const auto reached = Finger::tap(*window, at);
    // The tap must produce a "tapped row " line; otherwise the first line reached, what the finger
    // met instead, goes into the error.
    if (std::none_of(reached.begin(), reached.end(),
                     [](const std::string& line) { return line.starts_with("tapped row "); }))
        throw ShellError("a finger on the middle of row " + path.describe() + " meets " +
                         (reached.empty() ? std::string("nothing that takes a tap") : reached.front()));
    printLines(out, reached);
}

bool says(const std::vector<std::string>& reached, const std::string& start) {
    return std::any_of(reached.begin(), reached.end(),
                       [&start](const std::string& line) { return line.starts_with(start); });
}

// A finger taps the row when it shows whole, else turns the wheel to it with slow strokes, each of which
// must come to rest where it took the wheel (the screen may move the wheel on afterwards).
void selectPickerRow(kit::PickerView& picker, int row, int component, std::ostream& out) {
    if (component >= picker.numberOfComponents() || row >= picker.numberOfRows(component))
        throw ShellError(picker.describe() + " has no row " + std::to_string(row) + " in component " +
                         std::to_string(component));
    const std::string ofComponent = " of component " + std::to_string(component) + ":";
    const kit::Rect shown = picker.rectForRow(row, component);
    // Both corners of the row's rect inside the picker's bounds means the row shows whole and can
    // simply be tapped at its middle.
    if (picker.bounds().contains(shown.origin()) && picker.bounds().contains({shown.maxX(), shown.maxY()})) {
        const kit::Point middle{shown.midX(), shown.midY()};
        TouchReach::require(picker, picker.convertPoint(middle, picker.rootView()));
        const auto reached =
            Finger::tap(*TouchReach::window(picker),
                        TouchReach::inWindow(picker, picker.convertPoint(middle, picker.rootView())));
        const std::string rowNumber = std::to_string(row);
        // Tapping the row already selected reports "stays on row" rather than "selected row", and
        // either counts.
        if (!says(reached, "selected row " + rowNumber + ofComponent) &&
            !says(reached, "stays on row " + rowNumber + ofComponent))
            throw ShellError("a finger on row " + rowNumber + " of " + picker.describe() + " meets " +
                             (reached.empty() ? std::string("nothing that takes a tap") : reached.front()));
        printLines(out, reached);
        return;
    }
    std::vector<std::string> reached;
    const int from = picker.selectedRow(component);
    // Otherwise WheelTurn splits the distance row - from into strokes; going from row 2 to row 7
    // is a turn of 5 rows, perhaps over several strokes.
    for (const auto& stroke : kit::WheelTurn::strokes(picker.columnRect(component),
                                                      picker.rowSize(component).height, row - from)) {
        // The expected resting row is recomputed from the current selection before each stroke,
        // since the screen may have moved the wheel after the previous one.
        const int expected = picker.selectedRow(component) + stroke.rows;
        reached = WheelStrokes::drive(picker, stroke);
        if (!says(reached, "selected row " + std::to_string(expected) + ofComponent))
            throw ShellError("a finger turning component " + std::to_string(component) + " of " +
                             picker.describe() + " by " + std::to_string(stroke.rows) +
                             " rows did not bring it to rest on row " + std::to_string(expected));
    }
    // Only the last stroke's lines are printed; earlier ones were checked and dropped.
    printLines(out, reached);
}

} // namespace

void TouchCommands::tap(ShellCommand& command, std::ostream& out) {
    // The keyword must come before the target, as in `tap switch #4`.
    const bool toSwitch = command.takeKeyword("switch");
    const ShellTarget target = command.target();
    command.end();
    const auto [window, at] = toSwitch ? aimAtSwitch(target) : FingerAim::at(target);
    const auto reached = Finger::tap(*window, at);
    // An empty list means nothing reacted to the tap; noTap explains why.
    if (reached.empty())
        throw ShellError(noTap(target, *window, at));
    printLines(out, reached);
}

void TouchCommands::press(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    command.end();
    const auto [window, at] = FingerAim::at(target);
    printLines(out, Finger::shared().press(*window, at));
}

void TouchCommands::move(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    command.end();
    // Only the aimed point is passed to move; the window from the aim is not used.
    printLines(out, Finger::shared().move(FingerAim::at(target).second));
}

void TouchCommands::lift(ShellCommand& command, std::ostream& out) {
    // With no argument the finger lifts normally; `lift cancel` cancels the touch instead, and any
    // other word fails after end() has checked for extra arguments.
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
    const auto [window, at] = FingerAim::at(target);
    Finger& finger = Finger::shared();
    printLines(out, finger.press(*window, at));
    // If letting the time pass throws, the finger is lifted before rethrowing, so no touch stays
    // down into the next command.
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
    // The column defaults to 0; for a table it is the section, for a picker the component.
    const int column = command.atEnd() ? 0 : command.index("a column");
    command.end();
    const char* const kind = "a table or a picker";
    const TargetFinder finder(ScreenOutline::roots());
    // A table is reached where the row is drawn once brought into view, whatever covers the rest of it.
    const auto list = finder.findInside(target, kind, [](const kit::View& view) {
        return dynamic_cast<const kit::TableView*>(&view) || dynamic_cast<const kit::PickerView*>(&view);
    });
    if (auto* table = dynamic_cast<kit::TableView*>(list.get()))
        selectTableRow(*table, row, column, out);
    else
        selectPickerRow(*finder.reachInside<kit::PickerView>(target, kind), row, column, out);
}

void TouchCommands::slide(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const double value = command.number("a value");
    command.end();
    // A slider may be named by the text beside it.
    auto slider = TargetFinder(ScreenOutline::roots()).reachInside<kit::Slider>(target, "a slider", true);
    kit::Window* window = TouchReach::window(*slider);
    if (!window)
        throw ShellError(slider->describe() + " is not in a window");
    if (!slider->acceptsTouches())
        throw ShellError(slider->describe() + " takes no touch");
    // The finger goes down on the thumb and takes it to the value's place.
    const auto place = [&](double at) {
        // Maps a value to the window point of the thumb's centre at that value, converting through
        // root coordinates.
        return TouchReach::inWindow(*slider,
                                    slider->convertPoint(slider->thumbCenter(at), slider->rootView()));
    };
    Finger& finger = Finger::shared();
    // Press at the thumb for the current value, move to the thumb for the new one, lift; all lines
    // are gathered so a cancelled touch anywhere can be caught.
    auto reached = finger.press(*window, place(slider->value()));
    for (auto& line : finger.move(place(value)))
        reached.push_back(std::move(line));
    for (auto& line : finger.lift())
        reached.push_back(std::move(line));
    const auto lost = std::find_if(reached.begin(), reached.end(),
                                   [](const std::string& line) { return line.starts_with("touch cancel "); });
    if (lost != reached.end())
        throw ShellError(slider->describe() + " lost the finger: " + *lost);
    // The value the thumb takes where the finger lifted.
    const double reachable = slider->valueAt(slider->thumbCenter(value));
    if (slider->value() != reachable)
        throw ShellError(slider->describe() + " did not reach the value " + kit::describeNumber(reachable));
    printLine(out, "slid " + slider->describe());
}

void TouchCommands::swipe(ShellCommand& command, std::ostream& out) {
    const std::string word = command.word("a direction (left or right)");
    if (word != "left" && word != "right")
        throw ShellError("swipe goes left or right, not " + kit::quoted(word));
    const std::optional<ShellTarget> target =
        command.atEnd() ? std::nullopt : std::optional<ShellTarget>(command.target());
    command.end();
    kit::Window* window = nullptr;
    kit::Point at;
    if (target) {
        std::tie(window, at) = FingerAim::at(*target);
    } else {
        const kit::ViewPtr front = ScreenOutline::roots().front();
        window = dynamic_cast<kit::Window*>(front.get());
        if (!window)
            throw ShellError("no window is on screen");
        at = {front->bounds().midX(), front->bounds().midY()};
    }
    // Example: `swipe left` moves the finger -100 across in 100 / kFastSpeed seconds.
    const double across = word == "left" ? -kSwipeDistance : kSwipeDistance;
    const std::vector<std::string> reached =
        ScrollIntoView::drag(*window, at, {across, 0}, kSwipeDistance / DragCommand::kFastSpeed);
    const auto taken = [&reached](const char* by) {
        return std::find_if(reached.begin(), reached.end(),
                            [by](const std::string& line) { return line.starts_with(by); });
    };
    // A "swiped " line is preferred; failing that a "dragged " line counts. Only that one line is
    // printed.
    auto swiped = taken("swiped ");
    if (swiped == reached.end())
        swiped = taken("dragged ");
    if (swiped == reached.end())
        throw ShellError("nothing under the finger takes a swipe to the " + word);
    printLine(out, *swiped);
}

void TouchCommands::pull(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    command.end();
    // The finger goes down where the target is drawn; the list it pulls is the one under it.
    const auto [window, at] = FingerAim::at(target);
    // Climbs from the view hit at the point to the first scroll view showing a refresh header,
    // passing over scroll views without one.
    for (kit::View* view = window->hitTest(at); view; view = view->superview()) {
        auto* list = dynamic_cast<kit::ScrollView*>(view);
        const auto header = list ? refreshHeader(*list) : nullptr;
        if (!header)
            continue;
        // The pull goes as far as the header is tall and must yield a "refresh began on " line.
        const auto reached = ScrollIntoView::pullDown(*window, at, *list, header->frame().height);
        if (std::none_of(reached.begin(), reached.end(),
                         [](const std::string& line) { return line.starts_with("refresh began on "); }))
            throw ShellError("pulling " + list->describe() + " down past its header started no refresh");
        printLines(out, reached);
        return;
    }
    throw ShellError("no list with a refresh header lies under " + target.describe());
}

void TouchCommands::pressAlertButton(ShellCommand& command, std::ostream& out) {
    const std::string title = command.text("a button title");
    command.end();
    platform::AlertPresenter& presenter = platform::AlertPresenter::shared();
    const auto& dialogs = presenter.visible();
    if (dialogs.empty())
        throw ShellError("no alert or action sheet is on screen");
    // The visible dialogs are searched from last to first, so the last in the list with that
    // button title is the one named.
    const auto dialog = std::find_if(dialogs.rbegin(), dialogs.rend(), [&](const auto& shown) {
        const auto titles = shown->buttonTitles();
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    });
    if (dialog == dialogs.rend())
        throw ShellError("no alert or action sheet on screen has a button " + kit::quoted(title));
    // The line is built before pressing, so it names the dialog as it was shown.
    const std::string line = "pressed " + kit::quoted(title) + " on " + (*dialog)->describe();
    // pressButton takes only the title; the dialog found above serves for the check and the
    // message.
    presenter.pressButton(title);
    printLine(out, line);
}
