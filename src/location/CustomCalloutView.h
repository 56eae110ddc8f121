#pragma once

#include "kit/View.h"

namespace kit {
class ViewPainters;
}

// The day track's callout: a dark, translucent bubble with rounded corners and a pointer at the middle
// of its bottom edge, casting a black shadow all round.
class CustomCalloutView : public kit::View {
public:
    static constexpr double kArrowHeight = 10;
    static constexpr double kCornerRadius = 6;

    explicit CustomCalloutView(kit::Rect frame);

    // Teaches the renderer to draw the bubble.
    static void addPainter(kit::ViewPainters& painters);
    std::string kindName() const override { return "CustomCalloutView"; }
};
