#pragma once

#include "kit/Geometry.h"
#include "kit/TextLayout.h"

#include <string>

namespace kit {

// Where the glyphs of a text drawn in box lie, as the renderer draws it (vertically centred, cut to the
// box): the ink, without the line spacing around it; empty when nothing shows.
Rect glyphExtents(const std::string& text, const TextStyle& style, Rect box);

} // namespace kit
