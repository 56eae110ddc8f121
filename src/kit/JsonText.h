#pragma once

#include "kit/Json.h"

#include <string>

namespace kit {

// A value as log lines and the shell show it: compact (indentation multiplies the size of a deeply
// nested value), with bytes that are not UTF-8 replaced rather than thrown on.
std::string compactJsonText(const Json& value);
// The text with every byte sequence that is not UTF-8 replaced by U+FFFD, so that JSON, and the stores
// kept in it, can hold it.
std::string validUtf8(const std::string& text);

} // namespace kit
