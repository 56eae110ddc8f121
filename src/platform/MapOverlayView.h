#pragma once

#include "kit/Geometry.h"
#include "platform/MapOverlay.h"

#include <memory>
#include <optional>

namespace platform {

// How the map draws one overlay: the line's width and colour and, for closed shapes, the fill.
class MapOverlayView {
public:
    explicit MapOverlayView(std::shared_ptr<MapOverlay> overlay) : m_overlay(std::move(overlay)) {}

    const std::shared_ptr<MapOverlay>& overlay() const { return m_overlay; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    std::optional<kit::Color> strokeColor() const { return m_strokeColor; }
    void setStrokeColor(std::optional<kit::Color> color) { m_strokeColor = color; }
    std::optional<kit::Color> fillColor() const { return m_fillColor; }
    void setFillColor(std::optional<kit::Color> color) { m_fillColor = color; }

private:
    std::shared_ptr<MapOverlay> m_overlay;
    double m_lineWidth = 0;
    std::optional<kit::Color> m_strokeColor;
    std::optional<kit::Color> m_fillColor;
};

} // namespace platform
