/*
 * A ring view whose only subview is a centred percentage label. setProgress stores the raw value
 * and labels it from the clamped shownProgress; ringRect gives the square the ring is drawn in.
 */
#include "platform/CircularProgressView.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform {

CircularProgressView::CircularProgressView(kit::Rect frame)
    : kit::View(frame), m_percentLabel(std::make_shared<kit::Label>()) {
    m_percentLabel->setFont(kit::Font::boldSystemFont(20));
    m_percentLabel->setTextAlignment(kit::TextAlignment::Center);
    addSubview(m_percentLabel);
    setProgress(0);
}

double CircularProgressView::shownProgress() const {
    return std::isfinite(m_progress) ? std::clamp(m_progress, 0.0, 1.0) : 0.0;
}

void CircularProgressView::setProgress(double progress) {
    m_progress = progress;
    // The epsilon keeps a value like 0.29, whose product with 100 is just under 29, from flooring
    // to 28%.
    m_percentLabel->setText(std::to_string(static_cast<int>(std::floor(shownProgress() * 100 + 1e-9))) + "%");
}

kit::Rect CircularProgressView::ringRect() const {
    const kit::Rect area = bounds();
    // The stroke straddles the circle, so the diameter is the shorter side minus one line width; a
    // 100×80 view gives a centred 70-point circle.
    const double side = std::max(0.0, std::min(area.width, area.height) - m_lineWidth);
    return {area.midX() - side / 2, area.midY() - side / 2, side, side};
}

void CircularProgressView::layoutSubviews() {
    m_percentLabel->setFrame(bounds());
}

void CircularProgressView::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    std::ostringstream progress;
    progress << "progress " << m_progress;
    details.push_back(progress.str());
}

} // namespace platform
