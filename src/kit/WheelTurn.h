#pragma once

#include "kit/FingerSpeed.h"
#include "kit/Geometry.h"
#include "kit/ScrollView.h"
#include "kit/TouchEvent.h"

#include <vector>

namespace kit {

// One finger turning one wheel of rows. Once the finger has moved past the pan slop the rows follow it up
// and down, as far as the wheel has rows that way. At the lift the wheel comes to rest on the row nearest
// the middle; a flick coasts on first, slowing evenly for the coast duration, as a scroll view's content
// does. A finger that rested before it lifted has no speed left.
class WheelTurn {
public:
    static constexpr double kCoastDuration = ScrollView::kDecelerationDuration;

    // Where the wheel rests after the lift: rows turned (positive: towards later rows, as the finger
    // moves up), and whether it coasts there after the finger left it.
    struct Rest {
        int rows = 0;
        bool coasts = false;
    };

    // One slow stroke of a finger that turns a wheel by `rows`: down at `from`, moving `distance` down
    // (negative: up), resting, lifting.
    struct Stroke {
        Point from;
        double distance = 0;
        int rows = 0;
    };

    // The finger went down on wheel `wheel`, whose rows are `rowHeight` high; the wheel can turn from
    // `fewestRows` (zero or below) to `mostRows` (zero or above) rows from where it rests.
    WheelTurn(int wheel, double rowHeight, int fewestRows, int mostRows, const TouchEvent& down);

    int wheel() const { return m_wheel; }
    // Whether the finger has moved past the slop: the touch turns the wheel and is no tap.
    bool isTurning() const { return m_turning; }
    void follow(const TouchEvent& event);
    // How far the rows lie below where they rest, following the finger (points).
    double shift() const;
    Rest rest(const TouchEvent& lift) const;

    // The slow strokes that turn a wheel by `rows`: along the middle of its column (a rectangle of the
    // view that shows the wheel), each as long as the column's height lets it.
    static std::vector<Stroke> strokes(Rect column, double rowHeight, int rows);

private:
    // Rows turned when the rows have moved `turn` points up, held within the wheel's rows.
    int heldRows(double turn) const;

    int m_wheel;
    double m_rowHeight;
    int m_fewestRows;
    int m_mostRows;
    Point m_start;
    bool m_turning = false;
    FingerSpeed m_speed;
};

} // namespace kit
