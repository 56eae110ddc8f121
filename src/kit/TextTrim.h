#pragma once

#include <string_view>

namespace kit {

// The text without the white space and line breaks at either end, Unicode's included (the ideographic
// space U+3000, the no-break space U+00A0, the line separator U+2028 ...), as the phone trims them.
std::string_view trimmedOfSpace(std::string_view text);

} // namespace kit
