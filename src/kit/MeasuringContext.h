#pragma once

#include <pango/pangocairo.h>

namespace kit {

// A pango context that lays text out as the renderer's does: the same font map, unhinted metrics.
class MeasuringContext {
public:
    MeasuringContext();
    ~MeasuringContext();
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    PangoContext* get() const { return m_context; }

private:
    PangoContext* m_context;
};

} // namespace kit
