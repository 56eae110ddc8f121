/*
 * Owns a pango context made from the default cairo font map and prepared by TextLayout, and unrefs
 * it when destroyed.
 */
#include "kit/MeasuringContext.h"

#include "kit/TextLayout.h"

namespace kit {

MeasuringContext::MeasuringContext()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    TextLayout::prepare(m_context);
}

MeasuringContext::~MeasuringContext() {
    g_object_unref(m_context);
}

} // namespace kit
