/*
 * Lays the text out at the box's size in a temporary context and moves its ink from box-local
 * coordinates to the box's position. Ink that is empty gives the zero rect.
 */
#include "kit/GlyphExtents.h"

#include "kit/MeasuringContext.h"

namespace kit {

Rect glyphExtents(const std::string& text, const TextStyle& style, Rect box) {
    if (text.empty() || box.isEmpty())
        return {};
    const MeasuringContext context;
    const Rect ink = TextLayout(context.get(), text, style, box.size()).inkIn(box.size());
    return ink.isEmpty() ? Rect{} : ink.offsetBy(box.x, box.y);
}

} // namespace kit
