#pragma once

#include "kit/Clock.h"
#include "kit/NotificationCenter.h"
#include "kit/RunLoop.h"

#include <filesystem>
#include <memory>

namespace kit {

struct RuntimeOptions {
    // The application's home folder (the phone's sandbox): Documents/, Library/...
    std::filesystem::path home;
    // Tests and the shell's --virtual-clock: time moves only through advance().
    bool manualClock = false;
};

// The framework's process state: clock, main run loop, notification centre. Exactly one exists while
// the application (or a test) runs; it is reachable through current() the way framework singletons
// are, and everything it owns goes away with it.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    const std::filesystem::path& home() const { return m_options.home; }
    Clock& clock() { return *m_clock; }
    RunLoop& loop() { return *m_loop; }
    NotificationCenter& notificationCenter() { return *m_notificationCenter; }

private:
    RuntimeOptions m_options;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<RunLoop> m_loop;
    std::unique_ptr<NotificationCenter> m_notificationCenter;
};

} // namespace kit
