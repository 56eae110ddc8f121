#pragma once

#include "kit/Json.h"

#include <optional>

// Numbers read from server values, which come as JSON numbers or as texts.
struct NumberValue {
    // A number, or a text that reads wholly as a finite decimal number (blanks around allowed); nullopt
    // for anything else.
    static std::optional<double> exact(const kit::Json& value);
    // The integer value as a phone's text classes read it: a number truncated; a text's leading integer
    // after blanks (an optional sign, then digits); 0 when there is none or for any other value.
    static long long integerValue(const kit::Json& value);
};
