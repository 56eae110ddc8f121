#pragma once

#include <map>
#include <string>
#include <string_view>

// The block client's parameter encoding, the same for a GET query and a form body: pairs sorted by name,
// "name=value" joined by "&", names and values percent-escaped.
class QueryEncoder {
public:
    // Sorted by name in ascending byte order, as the encoding requires.
    using Parameters = std::map<std::string, std::string>;

    // Letters, digits and "-._~/?" stay; every other byte becomes "%" and two upper-case hex digits.
    static std::string escape(std::string_view text);
    static std::string encode(const Parameters& parameters);
};
