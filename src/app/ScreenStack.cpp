/*
 * Names the screens on show in the key window by their C++ class. presentationChain follows
 * presentedViewController from the key window's root; current searches that chain from the front
 * for a navigation stack; describe joins the chain, giving each level either a class name or a
 * navigation stack's members joined by " > ". className demangles typeid through the C++ ABI and
 * drops everything up to the last "::".
 */
#include "app/ScreenStack.h"

#include "app/ShellError.h"
#include "kit/Application.h"
#include "kit/Window.h"

#include <cxxabi.h>
#include <typeinfo>

namespace {

// A navigation controller is listed by its members, bottom first, instead of by its own class.
std::string level(const kit::ViewControllerPtr& screen) {
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(screen);
    if (!navigation)
        return ScreenStack::className(*screen);
    std::string names;
    for (const auto& member : navigation->viewControllers())
        names += (names.empty() ? "" : " > ") + ScreenStack::className(*member);
    return names;
}

} // namespace

std::vector<kit::ViewControllerPtr> ScreenStack::presentationChain() {
    std::vector<kit::ViewControllerPtr> chain;
    auto window = kit::Application::shared().keyWindow();
    // With no key window the chain is empty and no error is thrown.
    for (auto screen = window ? window->rootViewController() : nullptr; screen;
         screen = screen->presentedViewController())
        chain.push_back(screen);
    return chain;
}

std::shared_ptr<kit::NavigationController> ScreenStack::current() {
    const auto chain = presentationChain();
    // From the front, a screen that is itself a navigation controller is taken before the one it
    // belongs to.
    for (auto screen = chain.rbegin(); screen != chain.rend(); ++screen) {
        if (auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(*screen))
            return navigation;
        if (auto navigation = (*screen)->navigationController())
            return navigation;
    }
    throw ShellError("no navigation stack is on screen");
}

std::string ScreenStack::describe() {
    std::string line = "stack:";
    bool first = true;
    for (const auto& screen : presentationChain()) {
        line += (first ? " " : " | ") + level(screen);
        first = false;
    }
    return line;
}

std::string ScreenStack::className(const kit::ViewController& screen) {
    const char* mangled = typeid(screen).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is freed with free; when demangling
    // fails the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Templates are not screens; only the namespace goes.
    if (const auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}
