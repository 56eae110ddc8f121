#pragma once

#include "kit/TextMeasurer.h"

namespace kit {

// A measurer whose results a test can compute by hand: every character (code point) is advance x the
// font size wide, every line lineHeight x the font size high; lines wrap after the last space that
// fits, or between characters when none does.
class FixedWidthTextMeasurer : public TextMeasurer {
public:
    explicit FixedWidthTextMeasurer(double advance = 1, double lineHeight = 1);

    MeasuredText measure(const std::string& text, const Font& font,
                         double maxWidth = kUnlimited) const override;

private:
    double m_advance;
    double m_lineHeight;
};

} // namespace kit
