/*
 * Turns watchapp's argument list into a CommandLine, checks the files it names, and supplies the
 * usage and help text. parse walks the list once from left to right: a flag that takes a value
 * consumes the next argument, a repeated flag replaces its earlier value, and anything unknown
 * throws invalid_argument. checkFiles is a separate step on the parsed result, so parse itself
 * never looks at the disk.
 */
#include "app/CommandLine.h"

#include "app/SettingsFile.h"
#include "kit/Duration.h"
#include "kit/View.h"

#include <stdexcept>

namespace {

double parseSeconds(const std::string& flag, const std::string& text) {
    // The whole text must be a number: "5" gives 5, while "5s" stops stod after 1 of its 2
    // characters and so fails, as does text stod rejects outright. The value then goes through
    // kit::Duration::checked, and its range error is reworded to name the flag.
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size())
        throw std::invalid_argument(flag + " needs a number of seconds, not \"" + text + "\"");
    try {
        return kit::Duration::checked(value).count();
    } catch (const std::out_of_range& error) {
        throw std::invalid_argument(flag + " needs " + error.what());
    }
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments,
                               const std::filesystem::path& defaultHome) {
    CommandLine line;
    // The home folder starts at the default and is replaced only by --home.
    line.home = defaultHome;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // value() advances i past the flag's argument, so the loop's ++i lands on the next flag:
        // for "--home /x --strict", i goes 0, then 1 inside value(), then 2. A value-taking flag
        // at the very end throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(flag + " needs a value");
            return arguments[++i];
        };
        if (flag == "--home")
            line.home = value();
        else if (flag == "--config")
            line.config = value();
        else if (flag == "--api") {
            line.apiBaseUrl = value();
            // The address is checked here while parsing, not later when it is used.
            if (!SettingsFile::isApiAddress(*line.apiBaseUrl))
                throw std::invalid_argument(
                    "--api needs an http or https address ending in \"/vlo2/\", not " +
                    kit::quoted(*line.apiBaseUrl));
        } else if (flag == "--run-for")
            line.runForSeconds = parseSeconds(flag, value());
        else if (flag == "--script")
            line.script = value();
        else if (flag == "--strict")
            line.strict = true;
        else if (flag == "--virtual-clock")
            line.virtualClock = true;
        else if (flag == "--help")
            line.help = true;
        else
            throw std::invalid_argument("unknown argument \"" + flag + "\"");
    }
    return line;
}

void CommandLine::checkFiles() const {
    const auto require = [](const char* flag, const std::optional<std::filesystem::path>& file) {
        std::error_code error;
        // An absent option passes; a missing path or a directory fails. The error_code form makes
        // a filesystem error count as "not a file" instead of throwing.
        if (file && !std::filesystem::is_regular_file(*file, error))
            throw std::invalid_argument(std::string(flag) + " names no file: " + kit::quoted(file->string()));
    };
    require("--config", config);
    require("--script", script);
}

const char* CommandLine::usage() {
    return "usage: watchapp [--home DIR] [--config FILE] [--api URL] [--run-for SECONDS]\n"
           "                [--script FILE] [--strict] [--virtual-clock] [--help]\n";
}

const char* CommandLine::helpText() {
    return "  --home DIR         the application's home folder (default ~/.watchapp)\n"
           "  --config FILE      the settings file (default <home>/watchapp.json)\n"
           "  --api URL          the API server's address, http or https, ending in /vlo2/ (overrides "
           "apiBaseUrl)\n"
           "  --run-for SECONDS  runs the main loop that long, then exits 0\n"
           "  --script FILE      reads the shell's commands from FILE instead of standard input\n"
           "  --strict           the shell exits with status 1 at the first command that cannot be done\n"
           "  --virtual-clock    time moves only through wait (and --run-for); replies arrive where the "
           "script "
           "settles\n"
           "  --help             prints this and exits\n";
}
