#pragma once

#include "platform/LocationCoordinate.h"

#include <functional>
#include <string>

namespace platform {

// A point on the map with a title and a subtitle. The map it is on learns when it moves.
class PointAnnotation {
public:
    PointAnnotation() = default;
    explicit PointAnnotation(LocationCoordinate coordinate) : m_coordinate(coordinate) {}
    PointAnnotation(const PointAnnotation&) = delete;
    PointAnnotation& operator=(const PointAnnotation&) = delete;

    const LocationCoordinate& coordinate() const { return m_coordinate; }
    void setCoordinate(LocationCoordinate coordinate) {
        m_coordinate = coordinate;
        if (m_moved)
            m_moved();
    }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& subtitle() const { return m_subtitle; }
    void setSubtitle(std::string subtitle) { m_subtitle = std::move(subtitle); }

    // Set by the map the annotation is added to (empty when it is on none).
    void setMovedHandler(std::function<void()> moved) { m_moved = std::move(moved); }

private:
    LocationCoordinate m_coordinate;
    std::string m_title;
    std::string m_subtitle;
    std::function<void()> m_moved;
};

} // namespace platform
