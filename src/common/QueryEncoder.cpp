/*
 * Percent-escapes text and joins name=value pairs with "&" in the map's name order.
 */
#include "common/QueryEncoder.h"

#include "common/PercentEscape.h"

namespace {

// The byte is unsigned, so UTF-8 bytes of 0x80 and above fall outside every range and are escaped.
bool staysUnescaped(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == '?';
}

} // namespace

std::string QueryEncoder::escape(std::string_view text) {
    return PercentEscape::escape(text, staysUnescaped);
}

std::string QueryEncoder::encode(const Parameters& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        // "&" goes only between pairs: {a:1, b:2} gives "a=1&b=2", and an empty map gives "".
        if (!query.empty())
            query.push_back('&');
        query += escape(name);
        query.push_back('=');
        query += escape(value);
    }
    return query;
}
