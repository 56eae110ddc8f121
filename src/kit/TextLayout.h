#pragma once

#include "kit/Font.h"
#include "kit/Geometry.h"
#include "kit/TextAlignment.h"

#include <cstddef>
#include <pango/pangocairo.h>
#include <string>

namespace kit {

struct TextStyle {
    Font font;
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    // 0: as many lines as fit.
    int numberOfLines = 0;
    // Bytes at the text's end that a one-line cut at its end keeps whole (a state, a number, a time):
    // the ellipsis goes before them.
    std::size_t keptTail = 0;
};

// A pango layout of one text, as LaidOutText gives it, in a box of points: wrapping to the box's width (none
// when the width is 0 or the style allows one line that is not truncated), truncating to the box's height or
// the style's line count; one line cut at its start or middle is cut here, between whole characters, its
// ellipsis narrow. Font names the screens use map to installed faces with a CJK fallback; what those lack
// (emoji) comes from the system's fallback faces, the colour emoji face among them. Naming that face among
// the families would let it draw digits and quotes too, wider.
class TextLayout {
public:
    TextLayout(PangoContext* context, const std::string& text, const TextStyle& style, Size box);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    PangoLayout* get() const { return m_layout; }
    // Logical extents in points, before rounding.
    Size size() const;
    int lineCount() const;
    // Characters no installed font could draw (they would show as boxes).
    int unknownGlyphCount() const;
    // Where a caret after the text's last character stands: its x, its line's top and height, in points
    // from the layout's top left (zero wide).
    Rect caretAtEnd() const;
    // Where the layout's top left goes to sit in box (origin 0,0) with the style's alignment: centred
    // vertically as labels draw text, or at the top as text views do.
    Point originIn(Size box, bool atTop = false) const;
    // Where the glyphs' ink lies once the layout sits in box as originIn places it, cut to the box (what
    // drawing clips away): empty when nothing shows.
    Rect inkIn(Size box, bool atTop = false) const;

    // The installed families standing for a font name: "Courier..." is monospaced, "Times..." serif,
    // every other name sans-serif; each with the CJK face as fallback.
    static std::string familiesFor(const Font& font);
    // A context whose metrics do not depend on the output's scale (unhinted).
    static void prepare(PangoContext* context);

private:
    // The text, its ellipses drawn narrow.
    void setText(const std::string& text);
    std::string fittedOnOneLine(const std::string& text, std::size_t keptTail, double width);

    PangoLayout* m_layout;
    TextStyle m_style;
    bool m_wraps;
};

} // namespace kit
