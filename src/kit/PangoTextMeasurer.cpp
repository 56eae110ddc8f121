#include "kit/PangoTextMeasurer.h"

#include "kit/TextLayout.h"

#include <cmath>

namespace kit {

PangoTextMeasurer::PangoTextMeasurer()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    TextLayout::prepare(m_context);
}

PangoTextMeasurer::~PangoTextMeasurer() {
    g_object_unref(m_context);
}

MeasuredText PangoTextMeasurer::measure(const std::string& text, const Font& font, double maxWidth) const {
    TextLayout layout(m_context, text, {font}, {maxWidth, 0});
    const Size size = layout.size();
    return {{std::ceil(size.width), std::ceil(size.height)}, layout.lineCount()};
}

} // namespace kit
