#include "app/CommandLine.h"
#include "app/WatchApp.h"

#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    const char* userHome = std::getenv("HOME");
    const std::filesystem::path defaultHome = std::filesystem::path(userHome ? userHome : ".") / ".watchapp";
    try {
        auto line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), defaultHome);
        WatchApp app(std::move(line));
        return app.run(std::cin, std::cout);
    } catch (const std::invalid_argument& error) {
        std::cerr << "watchapp: " << error.what() << "\n" << CommandLine::usage();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "watchapp: " << error.what() << "\n";
        return 1;
    }
}
