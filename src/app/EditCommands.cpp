#include "app/EditCommands.h"

#include "app/ScreenOutline.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "app/TargetFinder.h"
#include "app/TouchReach.h"
#include "common/DateFormatter.h"
#include "kit/DatePicker.h"
#include "kit/TextInput.h"
#include "kit/TextRange.h"

#include <cstdio>

namespace {

// The input the target names, editing (started as a tap would).
std::shared_ptr<kit::TextInput> editingInput(const ShellTarget& target) {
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
    return input.isSecureTextEntry() ? std::to_string(kit::textCharacters(text).size()) + " characters"
                                     : kit::quoted(text);
}

void typeInto(kit::TextInput& input, const std::string& text, std::ostream& out) {
    input.type(text);
    out << "typed " << typedText(input, text) << " into " << input.describe() << "\n";
}

std::shared_ptr<kit::DatePicker> frontmostDatePicker(const kit::ViewPtr& view) {
    if (view->isHidden() || view->alpha() <= 0.01)
        return nullptr;
    const auto& subviews = view->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto picker = frontmostDatePicker(*it))
            return picker;
    return std::dynamic_pointer_cast<kit::DatePicker>(view);
}

std::shared_ptr<kit::DatePicker> frontmostDatePicker() {
    const auto roots = ScreenOutline::roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (auto picker = frontmostDatePicker(*it))
            return picker;
    throw ShellError("no date picker is on screen");
}

std::optional<kit::TimePoint> parsed(const char* pattern, const std::string& text) {
    return DateFormatter(pattern).parse(text);
}

// HH:mm as hours and minutes.
std::optional<std::pair<int, int>> timeOfDay(const std::string& value) {
    int hours = 0;
    int minutes = 0;
    char extra = 0;
    if (std::sscanf(value.c_str(), "%2d:%2d%c", &hours, &minutes, &extra) != 2 || hours < 0 || hours > 23 ||
        minutes < 0 || minutes > 59)
        return std::nullopt;
    return std::pair{hours, minutes};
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
    const std::string text = command.atEnd() ? std::string() : command.text("the text to type");
    command.end();
    const auto input = editingInput(target);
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
    for (const auto& root : ScreenOutline::roots())
        if (auto* responder = dynamic_cast<kit::TextInput*>(root->findFirstResponder()))
            input = responder;
    if (!input)
        throw ShellError("no text input is being edited");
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
    std::optional<kit::TimePoint> date;
    if (const auto time = timeOfDay(value)) {
        if (countDown) {
            picker->userSelectCountDown(time->first, time->second);
            out << "turned " << picker->describe() << "\n";
            return;
        }
        date = parsed("yyyy-MM-dd HH:mm", DateFormatter("yyyy-MM-dd").format(picker->date()) + " " + value);
    } else if (countDown) {
        throw ShellError(picker->describe() + " counts down hours and minutes: give HH:mm");
    } else if (value.find(' ') == std::string::npos) {
        date = parsed("yyyy-MM-dd HH:mm:ss", value + " " + DateFormatter("HH:mm:ss").format(picker->date()));
    } else {
        date = parsed("yyyy-MM-dd HH:mm", value);
    }
    if (!date)
        throw ShellError("date takes yyyy-MM-dd, yyyy-MM-dd HH:mm or HH:mm of a day the clock holds (up to "
                         "2262), not " +
                         kit::quoted(value));
    picker->userSelectDate(*date);
    out << "turned " << picker->describe() << "\n";
}
