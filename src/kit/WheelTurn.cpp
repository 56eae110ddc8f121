#include "kit/WheelTurn.h"

#include "kit/TouchDelivery.h"

#include <algorithm>
#include <cmath>

namespace kit {

WheelTurn::WheelTurn(int wheel, double rowHeight, int fewestRows, int mostRows, const TouchEvent& down)
    : m_wheel(wheel), m_rowHeight(rowHeight), m_fewestRows(std::min(0, fewestRows)),
      m_mostRows(std::max(0, mostRows)), m_start(down.location), m_lastY(down.location.y),
      m_lastTime(down.time) {
}

void WheelTurn::follow(const TouchEvent& event) {
    m_turning = m_turning || event.movedPastSlop;
    m_lastStep = event.location.y - m_lastY;
    m_lastInterval = event.time - m_lastTime;
    m_lastY = event.location.y;
    m_lastTime = event.time;
}

double WheelTurn::shift() const {
    if (!m_turning)
        return 0;
    return std::clamp(m_lastY - m_start.y, -m_mostRows * m_rowHeight, -m_fewestRows * m_rowHeight);
}

int WheelTurn::heldRows(double turn) const {
    const double rows = turn / m_rowHeight;
    if (std::isnan(rows))
        return 0;
    return static_cast<int>(
        std::lround(std::clamp(rows, static_cast<double>(m_fewestRows), static_cast<double>(m_mostRows))));
}

double WheelTurn::liftSpeed(const TouchEvent& lift) const {
    if (m_lastInterval <= 0 || lift.time - m_lastTime > TouchDelivery::kRestingTime)
        return 0;
    return m_lastStep / m_lastInterval;
}

WheelTurn::Rest WheelTurn::rest(const TouchEvent& lift) const {
    if (!m_turning && !lift.movedPastSlop)
        return {};
    const double turn = m_start.y - lift.location.y;
    const double coast = -liftSpeed(lift) * kCoastDuration / 2;
    const int underFinger = heldRows(turn);
    const int rows = heldRows(turn + coast);
    return {rows, rows != underFinger};
}

std::vector<WheelTurn::Stroke> WheelTurn::strokes(Rect column, double rowHeight, int rows) {
    std::vector<Stroke> strokes;
    if (rowHeight <= 0)
        return strokes;
    const int longest = std::max(1, static_cast<int>((column.height - rowHeight) / rowHeight));
    for (int left = rows; left != 0;) {
        const int turn = std::clamp(left, -longest, longest);
        const double distance = -turn * rowHeight;
        strokes.push_back({{column.midX(), column.midY() - distance / 2}, distance, turn});
        left -= turn;
    }
    return strokes;
}

} // namespace kit
