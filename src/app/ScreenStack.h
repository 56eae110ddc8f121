#pragma once

#include "kit/NavigationController.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

// The screens on show in the key window, by class name: the root's navigation stack and whatever is
// presented over it.
class ScreenStack {
public:
    // The key window's root screen, then each screen presented over the one before.
    static std::vector<kit::ViewControllerPtr> presentationChain();
    // The navigation stack a new screen joins: the frontmost one in the presentation chain. Throws
    // ShellError when no navigation controller is on show.
    static std::shared_ptr<kit::NavigationController> current();
    // "stack: RootMessageViewVC > SettingVC", with each presented screen (or its stack) after " | ".
    static std::string describe();
    // The screen's C++ class name without its namespace ("SettingVC").
    static std::string className(const kit::ViewController& screen);
};
