#include "kit/TextTrim.h"

#include <array>

namespace kit {

namespace {

// White space and line breaks beyond ASCII, as UTF-8: U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028,
// U+2029, U+202F, U+205F and U+3000.
constexpr std::array<std::string_view, 19> kWideSpaces{
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The length of the space that starts (or, with `atEnd`, ends) the text; 0 when there is none.
std::size_t spaceLength(std::string_view text, bool atEnd) {
    if (text.empty())
        return 0;
    if (isAsciiSpace(atEnd ? text.back() : text.front()))
        return 1;
    for (std::string_view space : kWideSpaces) {
        if (atEnd ? text.ends_with(space) : text.starts_with(space))
            return space.size();
    }
    return 0;
}

} // namespace

std::string_view trimmedOfSpace(std::string_view text) {
    while (std::size_t length = spaceLength(text, false))
        text.remove_prefix(length);
    while (std::size_t length = spaceLength(text, true))
        text.remove_suffix(length);
    return text;
}

} // namespace kit
