#pragma once

#include "app/CommandLine.h"
#include "app/HomeFolder.h"
#include "kit/Runtime.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The program as a whole: lays out the home folder, reads the settings, creates the runtime, launches
// the application delegate, and then either runs the main loop for a while or hands over to the shell.
class WatchApp {
public:
    // The whole program: reads the flags (refusing wrong ones, and --config or --script naming no file,
    // with status 2 before anything is made), prints the help for --help, warns once on `err` when no
    // API address is set, then runs. Returns the exit status.
    static int main(const std::vector<std::string>& arguments, const std::filesystem::path& defaultHome,
                    std::istream& in, std::ostream& out, std::ostream& err);

    explicit WatchApp(CommandLine line);

    // Whether an API server address is set (by the settings or --api).
    bool hasApiAddress() const;

    // Returns the process's exit status.
    int run(std::istream& in, std::ostream& out);

    // Every area's screens, by class name, before the application launches.
    static void registerScreens();

private:
    void launch();
    int runFor(double seconds);

    CommandLine m_line;
    HomeFolder m_home;
    std::unique_ptr<kit::Runtime> m_runtime;
};
