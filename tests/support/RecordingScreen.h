#pragma once

#include "kit/NavigationController.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace support {

// The callbacks screens received, in order: "B.viewDidLoad", "A.willDisappear(animated)", "B.didAppear".
class CallbackLog {
public:
    void add(std::string entry) { m_entries.push_back(std::move(entry)); }
    // The entries so far; the log starts empty again.
    std::vector<std::string> take() { return std::exchange(m_entries, {}); }
    const std::vector<std::string>& entries() const { return m_entries; }

private:
    std::vector<std::string> m_entries;
};

// A screen (or container, as Recording<kit::NavigationController>) that writes its load and appearance
// callbacks to a log under its name.
template <class Base> class Recording : public Base {
public:
    template <class... Args>
    Recording(std::string name, std::shared_ptr<CallbackLog> log, Args&&... args)
        : Base(std::forward<Args>(args)...), m_name(std::move(name)), m_log(std::move(log)) {}

    const std::string& name() const { return m_name; }

    void viewDidLoad() override {
        Base::viewDidLoad();
        m_log->add(m_name + ".viewDidLoad");
    }
    void viewWillAppear(bool animated) override { record("willAppear", animated); }
    void viewDidAppear(bool animated) override { record("didAppear", animated); }
    void viewWillDisappear(bool animated) override { record("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { record("didDisappear", animated); }

private:
    void record(const char* callback, bool animated) {
        m_log->add(m_name + "." + callback + (animated ? "(animated)" : ""));
    }

    std::string m_name;
    std::shared_ptr<CallbackLog> m_log;
};

using RecordingScreen = Recording<kit::ViewController>;
using RecordingNavigation = Recording<kit::NavigationController>;

} // namespace support
