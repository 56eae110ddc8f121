/*
 * Looks up response headers without regard to case and takes the bare MIME type out of
 * Content-Type.
 */
#include "kit/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace kit {

namespace {
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal only at equal length with every byte equal after tolower, so "Content-Type" matches
    // "content-type".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
} // namespace

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name))
            return value;
    }
    return {};
}

std::string HttpResponse::mimeType() const {
    // Worked case: " Text/HTML ; charset=utf-8" is cut at ';' to " Text/HTML ", trimmed to
    // "Text/HTML" and lowered to "text/html". With no ';' the whole value is kept; a blank value
    // gives "".
    std::string type = contentType.substr(0, contentType.find(';'));
    const auto first = type.find_first_not_of(" \t");
    const auto last = type.find_last_not_of(" \t");
    type = first == std::string::npos ? std::string() : type.substr(first, last - first + 1);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

} // namespace kit
