#pragma once

#include "kit/Json.h"

namespace kit {

// Numbers read from server values that may come as JSON numbers or as texts. A text gives its leading
// number (blanks, an optional sign, digits; a fraction for floatValue); a value without a readable
// number, or a missing one, gives 0. Integers saturate at the 64-bit limits instead of overflowing.
class JsonNumber {
public:
    static long long integerValue(const Json& value);
    static double floatValue(const Json& value);
    // The entry of a dictionary; 0 when the value is not a dictionary or has no such entry.
    static long long integerValue(const Json& dictionary, const char* key);
    static double floatValue(const Json& dictionary, const char* key);
};

} // namespace kit
