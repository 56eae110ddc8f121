/*
 * Follows one finger on one wheel. follow feeds the speed tracker and latches turning once the
 * finger passes the slop. shift gives the live drag offset, and rest rounds the drag plus the
 * coast to whole rows at the lift. strokes separately plans slow strokes that turn a wheel by a
 * given count.
 */
#include "kit/WheelTurn.h"

#include <algorithm>
#include <cmath>

namespace kit {

WheelTurn::WheelTurn(int wheel, double rowHeight, int fewestRows, int mostRows, const TouchEvent& down)
    : m_wheel(wheel), m_rowHeight(rowHeight), m_fewestRows(std::min(0, fewestRows)),
      m_mostRows(std::max(0, mostRows)), m_start(down.location) {
    m_speed.start(down);
}

void WheelTurn::follow(const TouchEvent& event) {
    m_turning = m_turning || event.movedPastSlop;
    m_speed.follow(event);
}

double WheelTurn::shift() const {
    if (!m_turning)
        return 0;
    return std::clamp(m_speed.lastLocation().y - m_start.y, -m_mostRows * m_rowHeight,
                      -m_fewestRows * m_rowHeight);
}

int WheelTurn::heldRows(double turn) const {
    const double rows = turn / m_rowHeight;
    if (std::isnan(rows))
        return 0;
    return static_cast<int>(
        std::lround(std::clamp(rows, static_cast<double>(m_fewestRows), static_cast<double>(m_mostRows))));
}

WheelTurn::Rest WheelTurn::rest(const TouchEvent& lift) const {
    if (!m_turning && !lift.movedPastSlop)
        return {};
    const double turn = m_start.y - lift.location.y;
    // Slowing evenly from speed v to rest over time T covers v·T/2; the minus sign matches turn,
    // which counts upward motion as positive.
    const double coast = -m_speed.atLift(lift).y * kCoastDuration / 2;
    const int underFinger = heldRows(turn);
    const int rows = heldRows(turn + coast);
    return {rows, rows != underFinger};
}

std::vector<WheelTurn::Stroke> WheelTurn::strokes(Rect column, double rowHeight, int rows) {
    std::vector<Stroke> strokes;
    if (rowHeight <= 0)
        return strokes;
    // For example, a 200-high column with 40-high rows allows (200−40)/40 = 4 rows per stroke, so
    // 10 rows become strokes of 4, 4 and 2.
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
