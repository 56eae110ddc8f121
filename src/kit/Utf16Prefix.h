#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// The longest start of the text of at most `units` UTF-16 units that ends between two characters (for
// length limits that count units, see TextRange). Defined beside the other unit counts in TextRange.cpp.
std::string utf16Prefix(std::string_view text, std::size_t units);

} // namespace kit
