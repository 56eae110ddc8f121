#pragma once

#include "kit/Geometry.h"

#include <vector>

namespace kit {

// A shape in points built from moves, lines and circular arcs, which a Canvas fills or strokes.
class CanvasPath {
public:
    struct Segment {
        enum class Kind { Move, Line, Arc, Close };
        Kind kind;
        Point point;
        double radius = 0;
        double startAngle = 0;
        double endAngle = 0;
    };

    void moveTo(Point point) { m_segments.push_back({Segment::Kind::Move, point}); }
    void lineTo(Point point) { m_segments.push_back({Segment::Kind::Line, point}); }
    // An arc around `centre` from startAngle to endAngle (radians, clockwise on screen, 0 pointing
    // right), joined to the current point by a line.
    void arc(Point centre, double radius, double startAngle, double endAngle) {
        m_segments.push_back({Segment::Kind::Arc, centre, radius, startAngle, endAngle});
    }
    void close() { m_segments.push_back({Segment::Kind::Close, {}}); }

    const std::vector<Segment>& segments() const { return m_segments; }
    bool isEmpty() const { return m_segments.empty(); }

private:
    std::vector<Segment> m_segments;
};

} // namespace kit
