#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// How much of a text is laid out. Pango's line breaking grows with the square of a text's longest
// unbroken run (a word of 20 000 letters takes half a second), and servers send texts of any length: a
// text is drawn and measured up to kMaxCharacters characters, ended by "…" when longer.
class TextBound {
public:
    // Within a frame or so for the worst text of this length (one word, or lines of control characters).
    static constexpr std::size_t kMaxCharacters = 2000;
    static constexpr std::string_view kEllipsis = "…";

    // The length in bytes of the text's first `characters` characters (whole UTF-8 sequences); the whole
    // length when it has no more.
    static std::size_t prefixLength(std::string_view text, std::size_t characters);
    static std::size_t boundedLength(std::string_view text) { return prefixLength(text, kMaxCharacters); }
    // The text as it is laid out.
    static std::string bounded(std::string_view text);
};

} // namespace kit
