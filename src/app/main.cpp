/*
 * Program entry: ignores the file-size signal, sets the home to .watchapp under $HOME (or under
 * the current directory when HOME is unset) and passes the arguments without the program name.
 */
#include "app/WatchApp.h"
#include "kit/FileSizeSignal.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    kit::ignoreFileSizeSignal();
    const char* userHome = std::getenv("HOME");
    const std::filesystem::path defaultHome = std::filesystem::path(userHome ? userHome : ".") / ".watchapp";
    return WatchApp::main(std::vector<std::string>(argv + 1, argv + argc), defaultHome, std::cin, std::cout,
                          std::cerr);
}
