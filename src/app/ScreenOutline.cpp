/*
 * Gathers the root views a person sees and turns them into the shell's outline. roots collects the
 * visible key window, then alerts or sheets with no superview, then the keyboard's input view,
 * lays each one out and throws when none is found; text joins their outlines and adds a keyboard
 * line.
 */
#include "app/ScreenOutline.h"

#include "app/ShellError.h"
#include "kit/Application.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardView.h"
#include "kit/Window.h"
#include "platform/AlertPresenter.h"

std::vector<kit::ViewPtr> ScreenOutline::roots() {
    std::vector<kit::ViewPtr> roots;
    if (auto window = kit::Application::shared().keyWindow(); window && !window->isHidden())
        roots.push_back(window);
    for (const auto& dialog : platform::AlertPresenter::shared().visible())
        if (!dialog->superview())
            roots.push_back(dialog);
    if (auto inputView = kit::Keyboard::shared().inputView())
        roots.push_back(inputView);
    if (roots.empty())
        throw ShellError("no window is on screen");
    // Tables and pickers make their rows in layout.
    for (const auto& root : roots)
        root->layoutIfNeeded();
    return roots;
}

std::string ScreenOutline::text() {
    std::string text;
    for (const auto& root : roots())
        text += root->outline();
    // The keyboard line adds "number pad" only when the keyboard's view is a KeyboardView that
    // shows one.
    if (const kit::Keyboard& keyboard = kit::Keyboard::shared(); keyboard.isVisible()) {
        const auto keys = std::dynamic_pointer_cast<kit::KeyboardView>(keyboard.view());
        text += "Keyboard " + kit::describe(keyboard.frame()) +
                (keys && keys->showsNumberPad() ? " number pad" : "") + "\n";
    }
    return text;
}
