#pragma once

#include "kit/Timer.h"
#include "kit/View.h"

#include <optional>

// A progress ring: a faint full circle with a white stroke over it that grows with the elapsed time,
// animated to each new value over a second.
class CircleShapeLayer : public kit::View {
public:
    // A circle arc, angles in radians from the positive x axis, clockwise on screen.
    struct Arc {
        kit::Point center;
        double radius = 0;
        double startAngle = 0;
        double endAngle = 0;
        bool operator==(const Arc&) const = default;
    };
    // What a shape layer draws: the stroke runs along the path from its start to strokeEnd (0 to 1).
    struct Shape {
        Arc path;
        kit::Color fillColor = kit::Color::clear();
        kit::Color strokeColor = kit::Color::black();
        double lineWidth = 1;
        double strokeEnd = 1;
        bool roundCapsAndJoins = false;
    };
    struct StrokeEndAnimation {
        double from = 0;
        double to = 0;
        double duration = 0;
    };

    static constexpr double kLineWidth = 20;
    static constexpr double kAnimationSeconds = 1.0;

    CircleShapeLayer();
    explicit CircleShapeLayer(kit::Rect frame);

    // elapsed ÷ limit; 0 when either is not positive, 1 once elapsed passes the limit.
    static double calculatePercent(double elapsed, double limit);

    const Shape& shape() const { return m_shape; }
    const Shape& progressLayer() const { return m_progressLayer; }

    double elapsedTime() const { return m_elapsedTime; }
    // Moves the progress stroke to the new fraction at once and animates it there from the old one.
    void setElapsedTime(double elapsedTime);
    double timeLimit() const { return m_timeLimit; }
    void setTimeLimit(double timeLimit) { m_timeLimit = timeLimit; }
    // The fraction the last animation started from.
    double initialProgress() const { return m_initialProgress; }
    double percent() const { return calculatePercent(m_elapsedTime, m_timeLimit); }
    kit::Color progressColor() const { return m_progressLayer.strokeColor; }
    void setProgressColor(kit::Color color) { m_progressLayer.strokeColor = color; }

    // The stroke-end animation still running, if any.
    std::optional<StrokeEndAnimation> strokeEndAnimation() const;

    void layoutSubviews() override;
    std::string kindName() const override { return "CircleShapeLayer"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    void setupLayer();
    Arc drawPathWithArcCenter() const;
    void startAnimation();

    Shape m_shape;
    Shape m_progressLayer;
    double m_elapsedTime = 0;
    double m_timeLimit = 0;
    double m_initialProgress = 0;
    StrokeEndAnimation m_animation;
    kit::Timer m_animationEnd;
};
