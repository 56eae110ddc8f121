/*
 * Converts JSON values to long long or double by their type: texts through strtoll or strtod,
 * booleans to 1 or 0, numbers with clamping, and anything else to 0. The keyed overloads look the
 * entry up first; a missing entry comes back as null, which then gives 0.
 */
#include "kit/JsonNumber.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kit {

namespace {

// NaN gives 0. The limits compared as doubles catch values the cast would overflow: 1e20 gives
// LLONG_MAX, and -3.7 truncates to -3.
long long saturated(double number) {
    if (std::isnan(number))
        return 0;
    if (number >= static_cast<double>(LLONG_MAX))
        return LLONG_MAX;
    if (number <= static_cast<double>(LLONG_MIN))
        return LLONG_MIN;
    return static_cast<long long>(number);
}

// The entry, or null when there is none.
Json entry(const Json& dictionary, const char* key) {
    if (!dictionary.is_object())
        return nullptr;
    const auto found = dictionary.find(key);
    // A null Json for a missing key, which both converters turn into 0.
    return found == dictionary.end() ? Json() : *found;
}

} // namespace

long long JsonNumber::integerValue(const Json& value) {
    if (value.is_string())
        return std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10); // saturates
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    // Checked before is_number_integer, which is also true for unsigned values. Example: 2^64 - 1
    // clamps to LLONG_MAX.
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() > LLONG_MAX ? LLONG_MAX : value.get<long long>();
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number_float())
        return saturated(value.get<double>());
    return 0;
}

double JsonNumber::floatValue(const Json& value) {
    if (value.is_string()) {
        const double number = std::strtod(value.get_ref<const std::string&>().c_str(), nullptr);
        // strtod accepts the text "nan", mapped to 0 here; "inf" passes through as infinity.
        return std::isnan(number) ? 0 : number;
    }
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number())
        return value.get<double>();
    return 0;
}

long long JsonNumber::integerValue(const Json& dictionary, const char* key) {
    return integerValue(entry(dictionary, key));
}

double JsonNumber::floatValue(const Json& dictionary, const char* key) {
    return floatValue(entry(dictionary, key));
}

} // namespace kit
