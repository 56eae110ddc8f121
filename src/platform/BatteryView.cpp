/*
 * Draws a battery from three subviews, an outlined body, a cap and a fill inside the body, whose
 * frames layoutSubviews computes from the bounds and the level.
 */
#include "platform/BatteryView.h"

#include <algorithm>
#include <sstream>

namespace platform {

namespace {
constexpr double kCapWidth = 3;
constexpr double kLineWidth = 1.5;
constexpr double kInset = 2;
const kit::Color kOutline = kit::Color::gray(0.33);
const kit::Color kCharge = kit::Color::rgb(76, 217, 100);
} // namespace

BatteryView::BatteryView(kit::Rect frame)
    : kit::View(frame), m_body(std::make_shared<kit::View>()), m_cap(std::make_shared<kit::View>()),
      m_fill(std::make_shared<kit::View>()) {
    m_body->setBorderWidth(kLineWidth);
    m_body->setBorderColor(kOutline);
    m_body->setCornerRadius(2);
    m_cap->setBackgroundColor(kOutline);
    m_fill->setBackgroundColor(kCharge);
    addSubview(m_body);
    addSubview(m_cap);
    m_body->addSubview(m_fill);
}

void BatteryView::setLevel(double level, bool) {
    m_level = level;
    // The animated flag is not used; the new level shows at the next layout.
    setNeedsLayout();
}

// The body is a landscape battery centred in the view, half as high as wide, with its cap at the right.
void BatteryView::layoutSubviews() {
    const kit::Rect area = bounds();
    const double width = area.width - kCapWidth;
    const double height = width / 2;
    const kit::Rect body{0, (area.height - height) / 2, width, height};
    m_body->setFrame(body);
    m_cap->setFrame({body.maxX(), body.y + height / 4, kCapWidth, height / 2});
    const double inner = std::max(0.0, width - 2 * kInset);
    // Example: bounds 27 × 20 give a 24 × 12 body at y 4, a 3 × 6 cap at x 24, y 7, and an inner
    // width of 20. Level 0.5 gives a 10 × 8 fill, and level 1.5 is drawn as 20 wide.
    m_fill->setFrame(
        {kInset, kInset, inner * std::clamp(m_level, 0.0, 1.0), std::max(0.0, height - 2 * kInset)});
}

void BatteryView::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    std::ostringstream level;
    // The stored level is printed unclamped, as given.
    level << "level " << m_level;
    details.push_back(level.str());
}

} // namespace platform
