#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// A range of a text in UTF-16 code units, the unit the framework's text lengths and edit ranges use
// (a delegate's "140 characters" limit counts these). Texts themselves are UTF-8.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// The length in UTF-16 code units; a byte that is not valid UTF-8 counts as one unit.
std::size_t utf16Length(std::string_view text);
// The text with the range replaced. Throws std::out_of_range when the range runs past the end or cuts
// a character in two.
std::string replaceUtf16Range(std::string_view text, TextRange range, std::string_view replacement);
// The range of the last character (one or two units); empty at the end for an empty text.
TextRange lastCharacterRange(std::string_view text);

// One character of a UTF-8 text: its bytes and its length in UTF-16 units (two beyond the basic plane).
// A byte that is not valid UTF-8 is a character of its own, one unit long.
struct TextCharacter {
    std::string_view bytes;
    std::size_t units = 1;
};
// The text's characters in order; cutting between them never splits a character.
std::vector<TextCharacter> textCharacters(std::string_view text);

} // namespace kit
