/*
 * Draws the callout through a painter the renderer calls: a closed path made of a bottom pointer
 * and four rounded corners, filled dark grey at 0.8 alpha with the view's own shadow.
 */
#include "location/CustomCalloutView.h"

#include "kit/Canvas.h"
#include "kit/CanvasPath.h"
#include "kit/ViewPainters.h"

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

kit::CanvasPath bubblePath(kit::Size size) {
    const double w = size.width;
    const double h = size.height;
    const double arrow = CustomCalloutView::kArrowHeight;
    const double r = CustomCalloutView::kCornerRadius;
    const double bottom = h - arrow;
    kit::CanvasPath path;
    // The pointer is 2·kArrowHeight wide at its base and kArrowHeight tall: its feet sit at w/2 ±
    // 10 on the body's bottom edge and its tip at the full height.
    path.moveTo({w / 2 + arrow, bottom});
    path.lineTo({w / 2, h});
    path.lineTo({w / 2 - arrow, bottom});
    // The arcs go round the bottom-left, top-left, top-right and bottom-right corners; close
    // returns along the bottom edge to the first foot.
    path.arc({r, bottom - r}, r, kPi / 2, kPi);
    path.arc({r, r}, r, kPi, 3 * kPi / 2);
    path.arc({w - r, r}, r, 3 * kPi / 2, 2 * kPi);
    path.arc({w - r, bottom - r}, r, 0, kPi / 2);
    path.close();
    return path;
}

void paintBubble(const CustomCalloutView& callout, kit::Canvas& canvas) {
    canvas.fillPath(bubblePath(callout.bounds().size()), {0.3, 0.3, 0.3, 0.8}, &callout.shadow());
}

} // namespace

CustomCalloutView::CustomCalloutView(kit::Rect frame) : kit::View(frame) {
    // No background of its own: the painter casts the shadow around the bubble, not the frame.
    setShadow({kit::Color::black(), {0, 0}, 1.0, 3});
}

void CustomCalloutView::addPainter(kit::ViewPainters& painters) {
    painters.add<CustomCalloutView>(paintBubble);
}
