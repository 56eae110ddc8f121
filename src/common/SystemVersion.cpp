/*
 * Reads the leading decimal number of the system's version text, after any leading whitespace, and
 * yields 0 when there is none.
 */
#include "common/SystemVersion.h"

#include "kit/Application.h"

#include <cctype>
#include <charconv>

double SystemVersion::number() {
    const std::string& version = kit::Application::shared().systemVersion();
    const char* begin = version.data();
    const char* end = begin + version.size();
    // from_chars accepts no leading whitespace, so it is skipped first.
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    double number = 0;
    if (std::from_chars(begin, end, number).ec != std::errc())
        return 0;
    return number;
}
