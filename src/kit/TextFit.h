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

// The head and tail as one line no wider than `width` in the font: whole when they fit, else the head
// cut short between two characters (never inside an emoji sequence) and ended with "…", the tail kept
// whole, so that what tells lines apart stays (the "的妈妈" after a long name).
std::string fitKeepingTail(const TextMeasurer& measurer, const std::string& head, const std::string& tail,
                           const Font& font, double width);

} // namespace kit
