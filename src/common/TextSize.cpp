/*
 * Measures text through the runtime's measurer at the maximum width, then caps the height only
 * when the maximum height is positive.
 */
#include "common/TextSize.h"

#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

kit::Size TextSize::sizeWithFont(const std::string& text, const kit::Font& font, kit::Size maxSize) {
    kit::Size size = kit::Runtime::current().textMeasurer().sizeOf(text, font, maxSize.width);
    if (maxSize.height > 0)
        size.height = std::min(size.height, maxSize.height);
    return size;
}
