/*
 * Makes one Pango context from the default cairo font map, prepared as kit::TextLayout needs, and
 * lays out each text on it to count glyphs no font has.
 */
#include "app/LayoutAuditGlyphs.h"

#include "kit/TextLayout.h"

LayoutAuditGlyphs::LayoutAuditGlyphs()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    kit::TextLayout::prepare(m_context);
}

LayoutAuditGlyphs::~LayoutAuditGlyphs() {
    g_object_unref(m_context);
}

int LayoutAuditGlyphs::unknownCount(const std::string& text, const kit::Font& font) const {
    return kit::TextLayout(m_context, text, {font}, {}).unknownGlyphCount();
}
