#pragma once

#include "kit/GlyphExtents.h"
#include "kit/Label.h"
#include "kit/MeasuringContext.h"

#include <string>

namespace support {

// The style a label draws its text in.
inline kit::TextStyle style(const kit::Label& label) {
    return {label.font(), label.textAlignment(), label.lineBreakMode(), label.numberOfLines(),
            label.keptTail()};
}

// Where a label's glyphs are drawn, in its window's coordinates (empty when none shows).
inline kit::Rect drawnGlyphs(kit::Label& label) {
    const kit::Rect box{0, 0, label.bounds().width, label.bounds().height};
    const kit::Rect ink = kit::glyphExtents(label.text(), style(label), box);
    return ink.isEmpty() ? ink : label.convertRect(ink, label.rootView());
}

// The text a one-line label lays out in its box: cut before its kept tail when it does not fit.
inline std::string drawnText(const kit::Label& label) {
    const kit::MeasuringContext context;
    const kit::TextLayout layout(context.get(), label.text(), style(label), label.bounds().size());
    return pango_layout_get_text(layout.get());
}

// Whether the glyphs of two labels touch or lie over each other.
inline bool glyphsMeet(kit::Label& a, kit::Label& b) {
    const kit::Rect first = drawnGlyphs(a);
    const kit::Rect second = drawnGlyphs(b);
    return !first.isEmpty() && !second.isEmpty() && first.minX() < second.maxX() &&
           second.minX() < first.maxX() && first.minY() < second.maxY() && second.minY() < first.maxY();
}

} // namespace support
