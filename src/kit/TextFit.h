#pragma once

#include "kit/Font.h"
#include "kit/TextMeasurer.h"

#include <string>

namespace kit {

// The head and tail as one line no wider than `width` in the font: whole when they fit, else the head
// cut short between two characters (never inside an emoji sequence) and ended with "…", the tail kept
// whole, so that what tells lines apart stays (the "的妈妈" after a long name).
std::string fitKeepingTail(const TextMeasurer& measurer, const std::string& head, const std::string& tail,
                           const Font& font, double width);

} // namespace kit
