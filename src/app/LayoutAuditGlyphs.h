#pragma once

#include "kit/Font.h"

#include <pango/pangocairo.h>
#include <string>

// Counts the characters of a text that no installed font draws (the renderer shows them as boxes),
// laid out with the fonts and fallbacks the renderer uses.
class LayoutAuditGlyphs {
public:
    LayoutAuditGlyphs();
    ~LayoutAuditGlyphs();
    LayoutAuditGlyphs(const LayoutAuditGlyphs&) = delete;
    LayoutAuditGlyphs& operator=(const LayoutAuditGlyphs&) = delete;

    int unknownCount(const std::string& text, const kit::Font& font) const;

private:
    PangoContext* m_context;
};
