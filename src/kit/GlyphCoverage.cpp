/*
 * Counts characters without a glyph by laying the text out in a temporary measuring context; empty
 * text gives 0 with no layout.
 */
#include "kit/GlyphCoverage.h"

#include "kit/MeasuringContext.h"
#include "kit/TextLayout.h"

namespace kit {

int charactersWithoutGlyph(const std::string& text, const Font& font) {
    if (text.empty())
        return 0;
    const MeasuringContext context;
    return TextLayout(context.get(), text, {font}, {}).unknownGlyphCount();
}

} // namespace kit
