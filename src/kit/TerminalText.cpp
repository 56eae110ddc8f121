/*
 * Escapes a text byte by byte so that no control character reaches a terminal raw; bytes from 0x80
 * up pass unchanged except the two-byte UTF-8 form of a C1 character.
 */
#include "kit/TerminalText.h"

#include <cstdio>

namespace kit {

namespace {

std::string hexEscape(const char* prefix, unsigned value) {
    char digits[3];
    // Masked to the low byte, so the two digits and the NUL always fit in three chars.
    std::snprintf(digits, sizeof digits, "%02x", value & 0xffu);
    return prefix + std::string(digits);
}

} // namespace

std::string TerminalText::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n')
            out += "\\n";
        else if (byte == '\r')
            out += "\\r";
        else if (byte == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7f)
            out += hexEscape("\\x", byte);
        else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            out += hexEscape("\\u00", static_cast<unsigned char>(text[++i]));
        else
            out += text[i];
    }
    return out;
}

} // namespace kit
