#pragma once

#include "kit/Font.h"

#include <string>

namespace kit {

// How many characters of the text no installed font draws in that font: the renderer shows each as a
// box with its code in hex. Laid out as the renderer lays text out, fallback faces included.
int charactersWithoutGlyph(const std::string& text, const Font& font);

} // namespace kit
