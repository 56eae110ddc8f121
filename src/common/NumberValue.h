#pragma once

#include "kit/Json.h"

#include <optional>

// Numbers read from server values, which come as JSON numbers or as texts, where only a wholly numeric
// value will do (a leading integer is kit::JsonNumber's job).
struct NumberValue {
    // A number, or a text that reads wholly as a finite decimal number (blanks around allowed); nullopt
    // for anything else.
    static std::optional<double> exact(const kit::Json& value);
};
