/*
 * Draws a progress ring from two shapes that share one arc: a faint grey track, and a white stroke
 * whose strokeEnd is the fraction elapsed ÷ limit. The arc is recomputed from the bounds at
 * construction and at every layout. setElapsedTime keeps the old fraction, sets the new one and
 * records a one-second animation between them. strokeEndAnimation reports that animation only
 * while its timer is still running.
 */
#include "common/CircleShapeLayer.h"

#include "kit/Log.h"
#include "kit/Runtime.h"

#include <cstdio>
#include <numbers>

CircleShapeLayer::CircleShapeLayer() {
    setupLayer();
}

CircleShapeLayer::CircleShapeLayer(kit::Rect frame) : kit::View(frame) {
    setupLayer();
}

void CircleShapeLayer::setupLayer() {
    m_shape.path = drawPathWithArcCenter();
    m_shape.fillColor = kit::Color::clear();
    m_shape.strokeColor = {0.86, 0.86, 0.86, 0.4};
    m_shape.lineWidth = kLineWidth;

    m_progressLayer.path = m_shape.path;
    m_progressLayer.fillColor = kit::Color::clear();
    m_progressLayer.strokeColor = kit::Color::white();
    m_progressLayer.lineWidth = kLineWidth;
    m_progressLayer.roundCapsAndJoins = true;
}

CircleShapeLayer::Arc CircleShapeLayer::drawPathWithArcCenter() const {
    // A full turn that starts at the top.
    const kit::Rect box = bounds();
    // The radius is half the height, so in a view that is not square the ring fits the height. The
    // angles run from −π/2 to 3π/2: one full 2π turn starting at the top.
    return {{box.width / 2, box.height / 2}, box.height / 2, -std::numbers::pi / 2, 3 * std::numbers::pi / 2};
}

void CircleShapeLayer::layoutSubviews() {
    m_shape.path = drawPathWithArcCenter();
    // The progress stroke must keep the track's path, or it would be drawn away from the track.
    m_progressLayer.path = m_shape.path;
}

double CircleShapeLayer::calculatePercent(double elapsed, double limit) {
    double percent = 0;
    if (elapsed > 0 && limit > 0)
        percent = elapsed / limit * 100 > 100 ? 1 : elapsed / limit;
    char line[64];
    std::snprintf(line, sizeof line, "Percent = %f", percent);
    kit::log(line);
    return percent;
}

void CircleShapeLayer::setElapsedTime(double elapsedTime) {
    // This must be read before m_elapsedTime changes, or the animation would start from the new
    // value.
    m_initialProgress = percent();
    m_elapsedTime = elapsedTime;
    m_progressLayer.strokeEnd = percent();
    startAnimation();
}

void CircleShapeLayer::startAnimation() {
    m_animation = {m_initialProgress, m_progressLayer.strokeEnd, kAnimationSeconds};
    // Removed when complete.
    m_animationEnd = kit::Runtime::current().loop().schedule(kit::Seconds(kAnimationSeconds), [] {});
}

std::optional<CircleShapeLayer::StrokeEndAnimation> CircleShapeLayer::strokeEndAnimation() const {
    // Once the timer has fired this returns nothing, although m_animation still holds the last
    // values.
    if (!m_animationEnd.isActive())
        return std::nullopt;
    return m_animation;
}

void CircleShapeLayer::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    char text[32];
    std::snprintf(text, sizeof text, "progress %g", m_progressLayer.strokeEnd);
    details.push_back(text);
}
