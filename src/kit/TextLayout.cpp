/*
 * Builds a pango layout for one text and measures it. The constructor makes a font description
 * from the style and passes the text through LaidOutText. It cuts one-line head, middle or
 * kept-tail truncations itself with fittedOnOneLine. Only when the layout wraps does it set a
 * width, wrapping, alignment and ellipsizing. setText is the one way text enters the layout, and
 * it marks every ellipsis with the sans face. The measuring methods read pango extents and divide
 * by PANGO_SCALE; originIn aligns unwrapped text itself.
 */
#include "kit/TextLayout.h"

#include "kit/LaidOutText.h"
#include "kit/TextBound.h"
#include "kit/TextFit.h"

#include <algorithm>
#include <cstring>

namespace kit {

namespace {

// Decides two things: whether a one-line text gets a layout width, and whether a box height limits
// the lines.
bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail ||
           mode == LineBreakMode::TruncateMiddle;
}

PangoEllipsizeMode ellipsizeFor(LineBreakMode mode) {
    switch (mode) {
    case LineBreakMode::TruncateHead:
        return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TruncateMiddle:
        return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TruncateTail:
        return PANGO_ELLIPSIZE_END;
    default:
        return PANGO_ELLIPSIZE_NONE;
    }
}

PangoAlignment alignmentFor(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return PANGO_ALIGN_CENTER;
    case TextAlignment::Right:
        return PANGO_ALIGN_RIGHT;
    default:
        return PANGO_ALIGN_LEFT;
    }
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Heavy faces ("HelveticaNeue-CondensedBlack") draw heavier than bold ones.
PangoWeight weightFor(const Font& font) {
    // Names are matched by substring, so "Black" or "Heavy" anywhere in the family outranks the
    // bold flag.
    if (contains(font.family(), "Black") || contains(font.family(), "Heavy"))
        return PANGO_WEIGHT_HEAVY;
    return font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL;
}

} // namespace

TextLayout::TextLayout(PangoContext* context, const std::string& text, const TextStyle& style, Size box)
    : m_layout(pango_layout_new(context)), m_style(style) {
    // familiesFor returns a comma-separated list, which the description takes as a family followed
    // by its fallbacks.
    PangoFontDescription* description = pango_font_description_from_string(familiesFor(style.font).c_str());
    // An absolute size is in device units, so the point size is used unchanged whatever the
    // context's resolution.
    pango_font_description_set_absolute_size(description, style.font.pointSize() * PANGO_SCALE);
    pango_font_description_set_weight(description, weightFor(style.font));
    if (contains(style.font.family(), "Condensed"))
        pango_font_description_set_stretch(description, PANGO_STRETCH_CONDENSED);
    pango_layout_set_font_description(m_layout, description);
    pango_font_description_free(description);
    // From here on the code works with LaidOutText's text and kept tail, not with the raw text.
    const LaidOutText shown = LaidOutText::of(text, style.keptTail);
    const bool singleLine = style.numberOfLines == 1;
    // These cuts are made here so that the ellipsis lands where the mode and keptTail put it and
    // gets setText's narrow face; a plain tail cut is left to pango's ellipsizing below.
    const bool cutsBeforeEnd = style.lineBreakMode == LineBreakMode::TruncateMiddle ||
                               style.lineBreakMode == LineBreakMode::TruncateHead ||
                               (style.lineBreakMode == LineBreakMode::TruncateTail && style.keptTail > 0);
    // fittedOnOneLine measures its candidates before any layout width is set, so each is measured
    // as one unwrapped line. Its result is set again here because its trial calls leave the layout
    // holding its last candidate.
    setText(singleLine && cutsBeforeEnd && box.width > 0
                ? fittedOnOneLine(shown.text, shown.keptTail, box.width)
                : shown.text);

    // Example: numberOfLines 1 with Clip gets no width, so pango lays out the whole line and
    // drawing clips it; numberOfLines 1 with TruncateTail gets the width, so pango's ellipsis can
    // apply.
    m_wraps = box.width > 0 && !(singleLine && !truncates(style.lineBreakMode));
    if (!m_wraps)
        return;
    pango_layout_set_width(m_layout, static_cast<int>(box.width * PANGO_SCALE));
    pango_layout_set_alignment(m_layout, alignmentFor(style.alignment));
    pango_layout_set_justify(m_layout, style.alignment == TextAlignment::Justified);
    pango_layout_set_wrap(m_layout, style.lineBreakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR
                                                                                   : PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(m_layout, ellipsizeFor(style.lineBreakMode));
    // A negative height is a line count for pango: 2 lines becomes -2. With no line limit, only
    // truncating modes are held to the box's height in points.
    if (style.numberOfLines > 0)
        pango_layout_set_height(m_layout, -style.numberOfLines);
    else if (box.height > 0 && truncates(style.lineBreakMode))
        pango_layout_set_height(m_layout, static_cast<int>(box.height * PANGO_SCALE));
}

void TextLayout::setText(const std::string& text) {
    pango_layout_set_text(m_layout, text.c_str(), static_cast<int>(text.size()));
    // Pango mends an invalid text its own way: only a valid one gets its ellipses marked.
    if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr))
        return;
    // The CJK face's ellipsis is a full-width glyph with its dots at the left: after it, a gap as wide as
    // half a character. The sans face's is as wide as its dots.
    PangoAttrList* attributes = pango_attr_list_new();
    const std::string_view ellipsis = TextBound::kEllipsis;
    // Searching again from at + 1 finds every occurrence, even adjacent ones.
    for (auto at = text.find(ellipsis); at != std::string::npos; at = text.find(ellipsis, at + 1)) {
        PangoAttribute* family = pango_attr_family_new("DejaVu Sans");
        // Attribute indices are byte offsets into the UTF-8 text, the same offsets that find
        // returns.
        family->start_index = static_cast<guint>(at);
        family->end_index = static_cast<guint>(at + ellipsis.size());
        pango_attr_list_insert(attributes, family);
    }
    // The layout keeps its own reference to the list, so ours is released right away; a new list
    // replaces the attributes of the previous text.
    pango_layout_set_attributes(m_layout, attributes);
    pango_attr_list_unref(attributes);
}

// Cut where the mode says and joined by an ellipsis, whole characters kept, as much as fits the width, the
// kept tail whole after it; the text itself when it fits or is not valid UTF-8.
std::string TextLayout::fittedOnOneLine(const std::string& text, std::size_t keptTail, double width) {
    // Every candidate is set on the layout before it is measured, so the layout ends up holding
    // the last one tried.
    const auto fits = [this, width](const std::string& candidate) {
        setText(candidate);
        return size().width <= width;
    };
    if (fits(text) || !g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr))
        return text;
    const std::string cuttable = text.substr(0, text.size() - keptTail);
    const std::string kept = text.substr(cuttable.size());
    // As used here, boundaries holds each character's starting byte plus the end offset. For
    // "héllo" that is 0,1,3,4,5,6, which gives 5 characters.
    const std::vector<std::size_t> boundaries = characterBoundaries(cuttable);
    const std::size_t characters = boundaries.size() - 1;
    if (characters == 0)
        return text;
    // Keeping `count` characters of what may be cut: the first ones, the last ones, or the first half and
    // the last half.
    const auto cut = [&](std::size_t count) {
        // last is how many of the `count` characters come from the end. With 10 characters and
        // count 4: Tail keeps "abcd…", Head keeps "…ghij", Middle keeps "ab…ij", and the kept
        // bytes follow in each case.
        const std::size_t last = m_style.lineBreakMode == LineBreakMode::TruncateHead     ? count
                                 : m_style.lineBreakMode == LineBreakMode::TruncateMiddle ? count / 2
                                                                                          : 0;
        return cuttable.substr(0, boundaries[count - last]) + std::string(TextBound::kEllipsis) +
               cuttable.substr(boundaries[characters - last]) + kept;
    };
    // Counts go up to characters - 1, because the whole cuttable text has already failed to fit.
    return cut(mostThatFit(characters - 1, [&](std::size_t count) { return fits(cut(count)); }));
}

TextLayout::~TextLayout() {
    // Copying is deleted, so the layout made in the constructor is unreffed exactly once.
    g_object_unref(m_layout);
}

Size TextLayout::size() const {
    PangoRectangle logical;
    // Logical extents include line height and advance, not only ink.
    pango_layout_get_extents(m_layout, nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE,
            static_cast<double>(logical.height) / PANGO_SCALE};
}

int TextLayout::lineCount() const {
    return pango_layout_get_line_count(m_layout);
}

int TextLayout::unknownGlyphCount() const {
    return pango_layout_get_unknown_glyphs_count(m_layout);
}

Rect TextLayout::caretAtEnd() const {
    PangoRectangle strong;
    // strlen of the layout's own text gives the byte index just past its end. After fitting, that
    // text is the cut one, not the input.
    pango_layout_get_cursor_pos(m_layout, static_cast<int>(std::strlen(pango_layout_get_text(m_layout))),
                                &strong, nullptr);
    // The width is 0; callers apply their own caret width.
    return {static_cast<double>(strong.x) / PANGO_SCALE, static_cast<double>(strong.y) / PANGO_SCALE, 0,
            static_cast<double>(strong.height) / PANGO_SCALE};
}

Point TextLayout::originIn(Size box, bool atTop) const {
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    double x = 0;
    if (!m_wraps) {
        // Unwrapped text has no layout width to align within: place it ourselves.
        if (m_style.alignment == TextAlignment::Center)
            x = (box.width - width) / 2;
        else if (m_style.alignment == TextAlignment::Right)
            x = box.width - width;
    }
    // When the text is taller than the box, centring goes negative: a height of 30 in a box of 20
    // gives y = -5.
    return {x, atTop ? 0 : (box.height - height) / 2};
}

Rect TextLayout::inkIn(Size box, bool atTop) const {
    PangoRectangle ink;
    pango_layout_get_extents(m_layout, &ink, nullptr);
    const Point origin = originIn(box, atTop);
    // Ink is relative to the layout's origin; clamping to the box mirrors the clip. Example: box
    // 100 wide, origin x -10, ink x 2 and width 50: x = 0, right = 42, width 42.
    const double x = std::max(0.0, origin.x + static_cast<double>(ink.x) / PANGO_SCALE);
    const double y = std::max(0.0, origin.y + static_cast<double>(ink.y) / PANGO_SCALE);
    const double right = std::min(box.width, origin.x + static_cast<double>(ink.x + ink.width) / PANGO_SCALE);
    const double bottom =
        std::min(box.height, origin.y + static_cast<double>(ink.y + ink.height) / PANGO_SCALE);
    // Ink lying wholly outside the box gives an empty Rect.
    if (right <= x || bottom <= y)
        return {};
    return {x, y, right - x, bottom - y};
}

std::string TextLayout::familiesFor(const Font& font) {
    const std::string& name = font.family();
    // The monospaced test comes first, so a name containing both "Mono" and "Serif" is monospaced.
    if (contains(name, "Courier") || contains(name, "Menlo") || contains(name, "Mono"))
        return "WenQuanYi Micro Hei Mono,DejaVu Sans Mono";
    if (contains(name, "Times") || contains(name, "Georgia") || contains(name, "Serif"))
        return "DejaVu Serif,WenQuanYi Micro Hei";
    return "WenQuanYi Micro Hei,DejaVu Sans";
}

void TextLayout::prepare(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    // With metric hinting off and glyph positions unrounded, sizes stay fractional and do not snap
    // to the output's pixel grid.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

} // namespace kit
