#include "app/TouchCommands.h"

#include "app/FingerTap.h"
#include "app/ScreenOutline.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "kit/PickerView.h"
#include "kit/Slider.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TableView.h"
#include "kit/TextInput.h"
#include "platform/AlertPresenter.h"

#include <algorithm>

namespace {

void printLine(std::ostream& out, const std::string& line) {
    out << line << "\n";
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
    for (const auto& match : TargetFinder(ScreenOutline::roots()).find(target))
        if (auto tap = FingerTap::reaching(match)) {
            TouchReach::require(tap->view());
            for (const auto& line : tap->perform())
                printLine(out, line);
            return;
        }
    throw ShellError(target.describe() + " takes no tap");
}

void TouchCommands::type(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const std::string text = command.text("the text to type");
    command.end();
    auto input = TargetFinder(ScreenOutline::roots()).findInside<kit::TextInput>(target, "a text input");
    if (!input->isEditing()) {
        TouchReach::require(*input);
        if (!input->becomeFirstResponder())
            throw ShellError(input->describe() + " did not start editing");
    }
    input->type(text);
    // A secure input's text is not repeated.
    const std::string typed =
        input->isSecureTextEntry() ? std::to_string(text.size()) + " characters" : kit::quoted(text);
    printLine(out, "typed " + typed + " into " + input->describe());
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
    command.end();
    if (word != "left" && word != "right")
        throw ShellError("swipe goes left or right, not " + kit::quoted(word));
    const auto direction = word == "left" ? kit::SwipeDirection::Left : kit::SwipeDirection::Right;
    const kit::ViewPtr front = ScreenOutline::roots().back();
    const kit::Rect area = front->bounds();
    for (kit::View* view = front->hitTest({area.midX(), area.midY()}); view; view = view->superview())
        if (auto recognizer = swipeRecognizer(*view, direction)) {
            printLine(out, "swiped " + word + " over " + view->describe());
            recognizer->swipe(direction);
            return;
        }
    throw ShellError("nothing under the finger takes a swipe to the " + word);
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
