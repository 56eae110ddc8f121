#pragma once

#include "kit/TextMeasurer.h"

#include <pango/pangocairo.h>

namespace kit {

// Measures with pango and the installed fonts, as the renderer draws.
class PangoTextMeasurer : public TextMeasurer {
public:
    PangoTextMeasurer();
    ~PangoTextMeasurer() override;
    PangoTextMeasurer(const PangoTextMeasurer&) = delete;
    PangoTextMeasurer& operator=(const PangoTextMeasurer&) = delete;

    MeasuredText measure(const std::string& text, const Font& font,
                         double maxWidth = kUnlimited) const override;

private:
    PangoContext* m_context;
};

} // namespace kit
