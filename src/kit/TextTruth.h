#pragma once

#include <string_view>

namespace kit {

// A text's truth value as the phone reads one: after leading blanks, an optional sign and leading zeros,
// the first character is Y, y, T, t or a digit from 1 to 9 ("YES", "true", " +007" are true; "NO", "0",
// "", "-0" are false).
bool isTrueText(std::string_view text);

} // namespace kit
