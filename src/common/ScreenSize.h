#pragma once

#include "kit/Geometry.h"

// The layouts' screen-size rule: a 4-inch screen is a main screen exactly 568 points high; every other
// screen counts as 3.5-inch. Widths assume 320 points.
struct ScreenSize {
    static constexpr double kFourInchHeight = 568;

    static bool isFourInch();
    // rect5 on a 4-inch screen, rect on any other.
    static kit::Rect fitting(kit::Rect rect, kit::Rect rect5);
};
