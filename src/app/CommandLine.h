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
    // Print the flags and their meaning, and do nothing else.
    bool help = false;

    // Throws std::invalid_argument with a message naming the flag when an argument is wrong (an --api
    // that is not an http or https address ending in "/vlo2/" included).
    static CommandLine parse(const std::vector<std::string>& arguments,
                             const std::filesystem::path& defaultHome);
    // Throws std::invalid_argument naming the flag when --config or --script names no file.
    void checkFiles() const;
    static const char* usage();
    // Every flag with its meaning.
    static const char* helpText();
};
