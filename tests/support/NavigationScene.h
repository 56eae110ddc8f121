#pragma once

#include "kit/Application.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"
#include "support/RecordingScreen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace support {

// Fixture: a visible key window whose root is a navigation controller ("Nav") of recording screens
// named on first use; the log records every screen's callbacks.
class NavigationSceneTest : public ManualRuntimeTest {
protected:
    std::shared_ptr<RecordingScreen> screen(const std::string& name) {
        auto& found = m_screens[name];
        if (!found)
            found = std::make_shared<RecordingScreen>(name, log);
        return found;
    }

    // Nav shows the named screens, the first as root, on a visible window, each pushed in turn (so each
    // has been on screen); the log starts empty.
    void show(const std::vector<std::string>& stack) {
        nav = std::make_shared<RecordingNavigation>("Nav", log, screen(stack.front()));
        window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        for (std::size_t i = 1; i < stack.size(); ++i)
            nav->pushViewController(screen(stack[i]), false);
        log->take();
    }

    std::vector<std::string> names(const std::vector<kit::ViewControllerPtr>& controllers) const {
        std::vector<std::string> result;
        for (const auto& controller : controllers)
            result.push_back(std::dynamic_pointer_cast<RecordingScreen>(controller)->name());
        return result;
    }

    std::shared_ptr<CallbackLog> log = std::make_shared<CallbackLog>();
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<RecordingNavigation> nav;

private:
    std::map<std::string, std::shared_ptr<RecordingScreen>> m_screens;
};

} // namespace support
