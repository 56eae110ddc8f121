#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// What pango is given to draw and measure a text. Pango ends a text at its first NUL, and texts from
// servers and pushes may hold one: a NUL draws nothing, so it is left out here and what follows it is
// laid out. The text is then bounded for length (TextBound). The text itself stays as it came.
struct LaidOutText {
    std::string text;
    // The bytes at the laid-out text's end that stand for the text's last `keptTail` bytes; 0 when
    // bounding cut them off.
    std::size_t keptTail = 0;

    static LaidOutText of(std::string_view text, std::size_t keptTail = 0);
};

} // namespace kit
