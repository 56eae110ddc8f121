#pragma once

#include "kit/Font.h"
#include "kit/TextMeasurer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kit {

// The byte offsets at which a UTF-8 text may be cut without splitting what shows as one character (an
// emoji sequence, a letter and its marks), its start and end included.
std::vector<std::size_t> characterBoundaries(const std::string& text);

// The largest n in [0, most] for which fits(n) holds, fits being true up to some n and false after it;
// 0 when none fits. Each candidate is tried once at most, about log2(most) in all.
std::size_t mostThatFit(std::size_t most, const std::function<bool(std::size_t)>& fits);

// The head (as it is laid out, LaidOutText) and tail as one line no wider than `width` in the font:
// whole when they fit, else the head cut short between two characters (never inside an emoji sequence)
// and ended with "…", the tail kept whole, so that what tells lines apart stays (the "的妈妈" after a
// long name).
std::string fitKeepingTail(const TextMeasurer& measurer, const std::string& head, const std::string& tail,
                           const Font& font, double width);

// A wrapped text fitted to its box: the font to draw it in and the lines it may take (0: as many as it
// needs).
struct FittedText {
    Font font;
    int numberOfLines = 0;
};

// The largest size, in whole points from the font's own down to `smallest`, at which the text wrapped to
// the box's width needs no more than its height. When even `smallest` needs more, the text keeps that size
// and the lines the box holds, the last to be cut with "…": no line is ever cut through its glyphs.
FittedText shrinkToFit(const TextMeasurer& measurer, const std::string& text, const Font& font, Size box,
                       double smallest);

} // namespace kit
