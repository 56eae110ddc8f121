#pragma once

#include "kit/Json.h"
#include "kit/ViewController.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Creates screens by class name. The core names the screens of other subsystems (the home screen, the
// kept tab screens) only by their class names; each subsystem adds its screens here at start-up, so the
// core never includes a subsystem's headers. One per runtime.
class ScreenRegistry {
public:
    using Factory = std::function<kit::ViewControllerPtr()>;
    // For a screen that is handed values before it is shown (a phone number, a serial, a record): the
    // factory gets them as one JSON object, as the shell's `open CLASS JSON` passes them.
    using ValuesFactory = std::function<kit::ViewControllerPtr(const kit::Json& values)>;

    static ScreenRegistry& shared();

    // A later factory for the same name replaces the earlier one.
    void add(const std::string& className, Factory factory);
    void add(const std::string& className, ValuesFactory factory);
    bool contains(const std::string& className) const { return m_factories.count(className) != 0; }
    // Every registered class name, sorted.
    std::vector<std::string> classNames() const;
    // A new screen of that class. While no subsystem has registered the name, a plain screen stands in
    // (and a log line says so), so the tabs work before every screen exists.
    kit::ViewControllerPtr create(const std::string& className) const;
    // A new screen of a registered class, handed `values` (an object). Throws std::invalid_argument when
    // nothing is registered under the name, or when values are given to a screen that takes none.
    kit::ViewControllerPtr create(const std::string& className, const kit::Json& values) const;

private:
    struct Entry {
        ValuesFactory make;
        bool takesValues = false;
    };

    static kit::ViewControllerPtr made(const std::string& className, kit::ViewControllerPtr screen);

    std::map<std::string, Entry> m_factories;
};
