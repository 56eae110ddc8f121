/*
 * Skips blanks, one sign and any zeros, and then only the next character decides: "  -00t" is
 * true, while "00" is false because nothing is left.
 */
#include "kit/TextTruth.h"

#include <cctype>

namespace kit {

bool isTrueText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    const char first = text[i];
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
}

} // namespace kit
