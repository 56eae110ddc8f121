#pragma once

#include "kit/ViewController.h"

#include <functional>
#include <map>
#include <string>

// Creates screens by class name. The core names the screens of other subsystems (the home screen, the
// kept tab screens) only by their class names; each subsystem adds its screens here at start-up, so the
// core never includes a subsystem's headers. One per runtime.
class ScreenRegistry {
public:
    using Factory = std::function<kit::ViewControllerPtr()>;

    static ScreenRegistry& shared();

    // A later factory for the same name replaces the earlier one.
    void add(const std::string& className, Factory factory);
    // A new screen of that class. While no subsystem has registered the name, a plain screen stands in
    // (and a log line says so), so the tabs work before every screen exists.
    kit::ViewControllerPtr create(const std::string& className) const;

private:
    std::map<std::string, Factory> m_factories;
};
