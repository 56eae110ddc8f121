#pragma once

#include <string>
#include <string_view>

// Regular expressions (Perl-compatible, through GLib) applied to whole texts, as the validation and
// number-formatting routines use them. Texts that are not UTF-8 never match and are never changed.
class TextPattern {
public:
    // True when the whole text, not only a part of it, matches the pattern.
    static bool matchesWhole(std::string_view pattern, std::string_view text);
    // Every match of the pattern replaced; "\\1" in the replacement stands for the first group.
    static std::string replaceAll(std::string_view pattern, std::string_view text,
                                  std::string_view replacement);
};
