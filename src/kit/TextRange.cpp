/*
 * Converts between UTF-16 unit offsets, which TextRange counts, and the UTF-8 bytes that texts are
 * stored in. Each function walks the text from its start, one character at a time, through
 * characterAt, which gives a character's byte and unit counts. A malformed byte counts as one byte
 * and one unit, so every function agrees on lengths and offsets for any input. byteOffset is the
 * strict walk used for replacement and throws; utf16Prefix instead stops before a character that
 * would pass its limit.
 */
#include "kit/TextRange.h"
#include "kit/Utf16Prefix.h"

#include <stdexcept>

namespace kit {

namespace {

struct Character {
    std::size_t bytes;
    std::size_t units;
};

// The UTF-8 sequence starting at `at`; a malformed one is taken as a single byte.
Character characterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 1;
    // Leads 0xF0-0xF4 start four bytes, 0xE0-0xEF three and 0xC2-0xDF two. Continuation bytes,
    // 0xC0, 0xC1 and 0xF5 or above stay one byte.
    if (lead >= 0xF0 && lead < 0xF5)
        bytes = 4;
    else if (lead >= 0xE0)
        bytes = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC2)
        bytes = 2;
    if (at + bytes > text.size())
        return {1, 1};
    for (std::size_t i = 1; i < bytes; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return {1, 1};
    // A four-byte character lies beyond the basic plane and takes a surrogate pair: "😀" is 4 bytes
    // and 2 units.
    return {bytes, bytes == 4 ? 2u : 1u};
}

// The byte offset of a unit offset that falls on a character boundary.
std::size_t byteOffset(std::string_view text, std::size_t units) {
    std::size_t byte = 0;
    std::size_t unit = 0;
    while (unit < units) {
        if (byte >= text.size())
            throw std::out_of_range("text range ends after the text (" + std::to_string(units) + " > " +
                                    std::to_string(unit) + " units)");
        const Character c = characterAt(text, byte);
        byte += c.bytes;
        unit += c.units;
    }
    // Asking for 1 unit of "😀" walks to unit 2 and throws, because the range cuts the character.
    if (unit != units)
        throw std::out_of_range("text range cuts a character at unit " + std::to_string(units));
    return byte;
}

} // namespace

std::string utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t byte = 0;
    for (std::size_t unit = 0; byte < text.size();) {
        const Character c = characterAt(text, byte);
        // A character that would straddle the limit is left out: 2 units of "a😀" give "a".
        if (unit + c.units > units)
            break;
        byte += c.bytes;
        unit += c.units;
    }
    return std::string(text.substr(0, byte));
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t byte = 0; byte < text.size();) {
        const Character c = characterAt(text, byte);
        byte += c.bytes;
        units += c.units;
    }
    return units;
}

std::string replaceUtf16Range(std::string_view text, TextRange range, std::string_view replacement) {
    const std::size_t begin = byteOffset(text, range.location);
    // length is walked in a view that starts at begin, so it is counted from location.
    const std::size_t end = begin + byteOffset(text.substr(begin), range.length);
    std::string result(text.substr(0, begin));
    result += replacement;
    result += text.substr(end);
    return result;
}

TextRange lastCharacterRange(std::string_view text) {
    std::size_t units = 0;
    std::size_t lastUnits = 0;
    for (std::size_t byte = 0; byte < text.size();) {
        const Character c = characterAt(text, byte);
        byte += c.bytes;
        units += c.units;
        lastUnits = c.units;
    }
    // An empty text gives {0, 0}.
    return {units - lastUnits, lastUnits};
}

std::vector<TextCharacter> textCharacters(std::string_view text) {
    std::vector<TextCharacter> characters;
    for (std::size_t byte = 0; byte < text.size();) {
        const Character c = characterAt(text, byte);
        characters.push_back({text.substr(byte, c.bytes), c.units});
        byte += c.bytes;
    }
    return characters;
}

} // namespace kit
