#pragma once

#include "kit/Json.h"

#include <string>

namespace kit {

// A value as log lines and the shell show it: compact (indentation multiplies the size of a deeply
// nested value), with bytes that are not UTF-8 replaced rather than thrown on.
std::string compactJsonText(const Json& value);

} // namespace kit
