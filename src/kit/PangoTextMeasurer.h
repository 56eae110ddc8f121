#pragma once

#include "kit/MeasuringContext.h"
#include "kit/TextMeasurer.h"

namespace kit {

// Measures with pango and the installed fonts, as the renderer draws.
class PangoTextMeasurer : public TextMeasurer {
public:
    MeasuredText measure(const std::string& text, const Font& font,
                         double maxWidth = kUnlimited) const override;

private:
    MeasuringContext m_context;
};

} // namespace kit
