#include "kit/GlyphCoverage.h"

#include "kit/TextLayout.h"

namespace kit {

int charactersWithoutGlyph(const std::string& text, const Font& font) {
    if (text.empty())
        return 0;
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    TextLayout::prepare(context);
    const int count = TextLayout(context, text, {font}, {}).unknownGlyphCount();
    g_object_unref(context);
    return count;
}

} // namespace kit
