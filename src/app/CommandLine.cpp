#include "app/CommandLine.h"

#include "kit/Duration.h"

#include <stdexcept>

namespace {

double parseSeconds(const std::string& flag, const std::string& text) {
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
    line.home = defaultHome;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(flag + " needs a value");
            return arguments[++i];
        };
        if (flag == "--home")
            line.home = value();
        else if (flag == "--config")
            line.config = value();
        else if (flag == "--api")
            line.apiBaseUrl = value();
        else if (flag == "--run-for")
            line.runForSeconds = parseSeconds(flag, value());
        else if (flag == "--script")
            line.script = value();
        else if (flag == "--strict")
            line.strict = true;
        else if (flag == "--virtual-clock")
            line.virtualClock = true;
        else
            throw std::invalid_argument("unknown argument \"" + flag + "\"");
    }
    return line;
}

const char* CommandLine::usage() {
    return "usage: watchapp [--home DIR] [--config FILE] [--api URL] [--run-for SECONDS]\n"
           "                [--script FILE] [--strict] [--virtual-clock]\n";
}
