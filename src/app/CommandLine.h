#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What `watchapp` was asked to do, from its flags.
struct CommandLine {
    std::filesystem::path home;
    std::optional<std::filesystem::path> config;
    std::optional<std::string> apiBaseUrl;
    std::optional<double> runForSeconds;
    // The shell's commands come from this file instead of standard input.
    std::optional<std::filesystem::path> script;
    // The shell stops with status 1 at the first command that cannot be done.
    bool strict = false;
    // Time moves only through the shell's `wait`.
    bool virtualClock = false;

    // Throws std::invalid_argument with a message naming the flag when an argument is wrong.
    static CommandLine parse(const std::vector<std::string>& arguments,
                             const std::filesystem::path& defaultHome);
    static const char* usage();
};
