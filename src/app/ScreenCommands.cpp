/*
 * Runs the shell commands that treat screens as wholes. show prints the stack line and then the
 * outline; open builds a registered screen from its class name and JSON values and pushes it onto
 * the frontmost navigation stack; screens lists the registry's names.
 */
#include "app/ScreenCommands.h"

#include "app/ScreenOutline.h"
#include "app/ScreenStack.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"

void ScreenCommands::show(ShellCommand& command, std::ostream& out) {
    command.end();
    const std::string outline = ScreenOutline::text();
    out << ScreenStack::describe() << "\n" << outline;
}

void ScreenCommands::open(ShellCommand& command, std::ostream& out) {
    const std::string className = command.word("a screen's class name");
    // With no JSON after the class name, the screen gets an empty object.
    const kit::Json values =
        command.atEnd() ? kit::Json::object() : command.jsonObject("a JSON object of values");
    const ScreenRegistry& registry = ScreenRegistry::shared();
    if (!registry.contains(className))
        throw ShellError("no screen is registered as " + kit::quoted(className));
    // The navigation stack is found before the screen is built, so when none is on show nothing is
    // created.
    const auto navigation = ScreenStack::current();
    kit::ViewControllerPtr screen;
    try {
        screen = registry.create(className, values);
    } catch (const std::invalid_argument& error) {
        throw ShellError(error.what());
    }
    // As a screen pushed by a tap, so that going back to the root ("GotoRoot") leaves it too.
    FuncPublic::SharedFuncPublic().currentVC = screen;
    navigation->pushViewController(screen, false);
    out << "opened " << className << "\n";
}

void ScreenCommands::screens(ShellCommand& command, std::ostream& out) {
    command.end();
    for (const auto& name : ScreenRegistry::shared().classNames())
        out << name << "\n";
}
