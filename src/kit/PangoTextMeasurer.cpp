/*
 * Lays the text out once at the width limit, then rounds its size up to whole points and adds the
 * line count.
 */
#include "kit/PangoTextMeasurer.h"

#include "kit/TextLayout.h"

#include <cmath>

namespace kit {

MeasuredText PangoTextMeasurer::measure(const std::string& text, const Font& font, double maxWidth) const {
    TextLayout layout(m_context.get(), text, {font}, {maxWidth, 0});
    const Size size = layout.size();
    return {{std::ceil(size.width), std::ceil(size.height)}, layout.lineCount()};
}

} // namespace kit
