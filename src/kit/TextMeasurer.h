#pragma once

#include "kit/Font.h"
#include "kit/Geometry.h"

#include <string>

namespace kit {

struct MeasuredText {
    Size size;
    int lineCount = 0;
    bool operator==(const MeasuredText&) const = default;
};

// Measures text as the screens lay it out: the size a text needs in a font, wrapped at word (or, for
// words too long, character) boundaries to a width limit. Line breaks in the text always break.
class TextMeasurer {
public:
    static constexpr double kUnlimited = 0;

    virtual ~TextMeasurer() = default;
    // maxWidth <= 0: no limit, one line per paragraph. The size is in whole points, rounded up.
    virtual MeasuredText measure(const std::string& text, const Font& font,
                                 double maxWidth = kUnlimited) const = 0;
    Size sizeOf(const std::string& text, const Font& font, double maxWidth = kUnlimited) const {
        return measure(text, font, maxWidth).size;
    }
};

} // namespace kit
