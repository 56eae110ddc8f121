/*
 * Runs the shell's type, clear, return and date commands. The text commands find the text input
 * the target names and, if it is not editing yet, reach it as a finger would and make it first
 * responder. date works on the frontmost visible date picker: it turns the given text into a full
 * point in time, turns the wheels with simulated finger strokes for up to three passes, and
 * reports why when they still do not show it.
 */
#include "app/EditCommands.h"

#include "app/ScreenOutline.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "app/WheelStrokes.h"
#include "common/DateFormatter.h"
#include "kit/DatePicker.h"
#include "kit/TextInput.h"
#include "kit/TextRange.h"

#include <algorithm>

namespace {

// The input the target names, editing (started as a tap would).
std::shared_ptr<kit::TextInput> editingInput(const ShellTarget& target) {
    // An input already editing is used as found; only one that must start editing goes through
    // reachInside, as a tap would.
    const TargetFinder finder(ScreenOutline::roots());
    auto input = finder.findInside<kit::TextInput>(target, "a text input");
    if (!input->isEditing()) {
        input = finder.reachInside<kit::TextInput>(target, "a text input");
        if (!input->becomeFirstResponder())
            throw ShellError(input->describe() + " did not start editing");
    }
    return input;
}

// A secure input's text is not repeated.
std::string typedText(const kit::TextInput& input, const std::string& text) {
    // A secure input is reported by character count: typing "abc" prints "3 characters".
    return input.isSecureTextEntry() ? std::to_string(kit::textCharacters(text).size()) + " characters"
                                     : kit::quoted(text);
}

void typeInto(kit::TextInput& input, const std::string& text, std::ostream& out) {
    input.type(text);
    out << "typed " << typedText(input, text) << " into " << input.describe() << "\n";
}

std::shared_ptr<kit::DatePicker> frontmostDatePicker(const kit::ViewPtr& view) {
    // A hidden or nearly transparent view (alpha at most 0.01) hides every picker inside it.
    if (view->isHidden() || view->alpha() <= 0.01)
        return nullptr;
    const auto& subviews = view->subviews();
    // Subviews are searched last first, and each one's children before the view itself, so the
    // topmost and deepest picker wins.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto picker = frontmostDatePicker(*it))
            return picker;
    return std::dynamic_pointer_cast<kit::DatePicker>(view);
}

std::shared_ptr<kit::DatePicker> frontmostDatePicker() {
    const auto roots = ScreenOutline::roots();
    // Roots are searched back to front as well; when none holds a visible picker, that is an
    // error.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (auto picker = frontmostDatePicker(*it))
            return picker;
    throw ShellError("no date picker is on screen");
}

std::optional<kit::TimePoint> parsed(const char* pattern, const std::string& text) {
    return DateFormatter(pattern).parse(text);
}

// Whether every wheel shows the date's value.
bool showsDate(const kit::DatePicker& picker, kit::TimePoint date) {
    // The date is shown only when rowsTo gives 0 for every wheel.
    const auto wheels = picker.wheels();
    return std::all_of(wheels.begin(), wheels.end(),
                       [&](const auto& wheel) { return picker.rowsTo(wheel.field, date) == 0; });
}

// A finger turns each wheel in turn to the date's value; a wheel that came back to a limit may need a
// wheel before it turned again.
void turnWheels(kit::DatePicker& picker, kit::TimePoint date) {
    // Each pass turns every wheel by the rows it still lacks; the passes stop early once the date
    // shows, and there are at most 3.
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses && !showsDate(picker, date); ++pass)
        for (const auto& wheel : picker.wheels())
            for (const auto& stroke : kit::WheelTurn::strokes(wheel.column, kit::DatePicker::kRowHeight,
                                                              picker.rowsTo(wheel.field, date)))
                WheelStrokes::drive(picker, stroke);
}

// Why the wheels did not reach the date.
std::string notReached(const kit::DatePicker& picker, kit::TimePoint date, const std::string& value) {
    const DateFormatter format("yyyy-MM-dd HH:mm");
    const std::string rest = "; the wheels came back to " + picker.describe();
    // The reasons are checked in order: before the minimum, then after the maximum, otherwise the
    // general message.
    if (picker.minimumDate() && date < *picker.minimumDate())
        return value + " lies before the earliest date the picker allows, " +
               format.format(*picker.minimumDate()) + rest;
    if (picker.maximumDate() && date > *picker.maximumDate())
        return value + " lies after the latest date the picker allows, " +
               format.format(*picker.maximumDate()) + rest;
    return "a finger turning the wheels to " + value + " left " + picker.describe();
}

} // namespace

void EditCommands::type(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    const std::string text = command.text("the text to type");
    command.end();
    typeInto(*editingInput(target), text, out);
}

void EditCommands::clear(ShellCommand& command, std::ostream& out) {
    const ShellTarget target = command.target();
    // The text after the target is optional and is typed only after the field is empty.
    const std::string text = command.atEnd() ? std::string() : command.text("the text to type");
    command.end();
    const auto input = editingInput(target);
    // Deletes one character at a time until the text is empty; a refused delete throws, so the
    // loop cannot run forever.
    while (!input->text().empty())
        if (!input->deleteBackward())
            throw ShellError(input->describe() + " refused the delete key");
    out << "cleared " << input->describe() << "\n";
    if (!text.empty())
        typeInto(*input, text, out);
}

void EditCommands::pressReturn(ShellCommand& command, std::ostream& out) {
    command.end();
    kit::TextInput* input = nullptr;
    // When several roots have a text input as first responder, the last one found is used.
    for (const auto& root : ScreenOutline::roots())
        if (auto* responder = dynamic_cast<kit::TextInput*>(root->findFirstResponder()))
            input = responder;
    if (!input)
        throw ShellError("no text input is being edited");
    // The description is taken before the key is pressed, so the message names the input as it was
    // before.
    const std::string described = input->describe();
    if (!input->pressReturn())
        throw ShellError("the return key of " + described + " is disabled");
    out << "pressed return in " << described << "\n";
}

void EditCommands::date(ShellCommand& command, std::ostream& out) {
    const std::string value = command.text("a date (yyyy-MM-dd, yyyy-MM-dd HH:mm or HH:mm)");
    const auto picker = frontmostDatePicker();
    if (!picker->acceptsTouches())
        throw ShellError(picker->describe() + " takes no touch");
    TouchReach::require(*picker);
    const bool countDown = picker->datePickerMode() == kit::DatePickerMode::CountDownTimer;
    // Text with a colon and no space is a time of day, joined to the day the picker shows; a day
    // alone keeps the picker's time to the second; a count-down picker accepts only a time of day.
    const bool timeOfDay = value.find(':') != std::string::npos && value.find(' ') == std::string::npos;
    std::optional<kit::TimePoint> date;
    if (timeOfDay)
        date = parsed("yyyy-MM-dd HH:mm", DateFormatter("yyyy-MM-dd").format(picker->date()) + " " + value);
    else if (countDown)
        throw ShellError(picker->describe() + " counts down hours and minutes: give HH:mm");
    else if (value.find(' ') == std::string::npos)
        date = parsed("yyyy-MM-dd HH:mm:ss", value + " " + DateFormatter("HH:mm:ss").format(picker->date()));
    else
        date = parsed("yyyy-MM-dd HH:mm", value);
    // Parsing fails on a malformed value and on a day the clock cannot hold.
    if (!date)
        throw ShellError("date takes yyyy-MM-dd, yyyy-MM-dd HH:mm or HH:mm of a day the clock holds (up to "
                         "2262), not " +
                         kit::quoted(value));
    turnWheels(*picker, *date);
    // Checked again after turning, since a date outside the picker's limits leaves the wheels
    // short of it.
    if (!showsDate(*picker, *date))
        throw ShellError(notReached(*picker, *date, value));
    out << "turned " << picker->describe() << "\n";
}
