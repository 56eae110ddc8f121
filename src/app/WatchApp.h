#pragma once

#include "app/CommandLine.h"
#include "app/HomeFolder.h"
#include "kit/Runtime.h"

#include <iosfwd>
#include <memory>

// The program as a whole: lays out the home folder, reads the settings, creates the runtime, launches
// the application delegate, and then either runs the main loop for a while or hands over to the shell.
class WatchApp {
public:
    explicit WatchApp(CommandLine line);

    // Returns the process's exit status.
    int run(std::istream& in, std::ostream& out);

private:
    // Every area's screens, by class name, before the application launches.
    static void registerScreens();
    void launch();
    int runFor(double seconds);

    CommandLine m_line;
    HomeFolder m_home;
    std::unique_ptr<kit::Runtime> m_runtime;
};
