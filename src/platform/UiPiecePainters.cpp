/*
 * Draws the progress ring and the HUD's box and ring indicator with cairo, and registers those
 * drawing functions with the view painters under each view type. Both drawings go through
 * strokeArc, which measures angles in radians from the positive x axis.
 */
#include "platform/UiPiecePainters.h"

#include "kit/Canvas.h"
#include "kit/ViewPainters.h"
#include "platform/CircularProgressView.h"
#include "platform/ProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// With y growing downwards, minus a quarter turn is the top of the circle, so arcs from here start
// at twelve o'clock and run clockwise.
constexpr double kTop = -std::numbers::pi / 2;
constexpr double kFullTurn = 2 * std::numbers::pi;

// The saved state restores source, width and cap afterwards, and the new path keeps any earlier
// path from being joined to this arc.
void strokeArc(kit::Canvas& canvas, const kit::Rect& circle, double from, double to, kit::Color color,
               double lineWidth) {
    cairo_t* cairo = canvas.cairo();
    kit::Canvas::Saved saved(canvas);
    cairo_new_path(cairo);
    cairo_arc(cairo, circle.midX(), circle.midY(), circle.width / 2, from, to);
    cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
    cairo_set_line_width(cairo, lineWidth);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
}

// A full-circle track first, then the progress over it from the top; shown progress 0.25 strokes
// from -pi/2 to 0, twelve to three o'clock.
void paintRing(const CircularProgressView& view, kit::Canvas& canvas) {
    const kit::Rect circle = view.ringRect();
    strokeArc(canvas, circle, 0, kFullTurn, view.trackColor(), view.lineWidth());
    const double shown = view.shownProgress();
    // At zero nothing is stroked over the track.
    if (shown > 0)
        strokeArc(canvas, circle, kTop, kTop + shown * kFullTurn, view.progressColor(), view.lineWidth());
}

// The plain style's spinner is a subview; the ring style's ring is drawn here.
void paintRingIndicator(const ProgressHUD& hud, kit::Canvas& canvas) {
    const double lineWidth = 3;
    const kit::Rect area = hud.indicatorRect();
    // Inset by the line width so the stroke, centred on the circle, stays within the indicator
    // area.
    const kit::Rect circle{area.x + lineWidth, area.y + lineWidth, area.width - 2 * lineWidth,
                           area.height - 2 * lineWidth};
    strokeArc(canvas, circle, 0, kFullTurn, kit::Color::gray(1, 0.2), lineWidth);
    // A fixed three-quarter arc in white over a faint full track; nothing here depends on
    // progress.
    strokeArc(canvas, circle, kTop, kTop + 0.75 * kFullTurn, kit::Color::white(), lineWidth);
}

void paintHUD(const ProgressHUD& hud, kit::Canvas& canvas) {
    canvas.fill(hud.boxRect(), kit::Color::gray(0, 0.8), 10);
    if (hud.style() == ProgressHUD::Style::Ring)
        paintRingIndicator(hud, canvas);
}

} // namespace

void addUiPiecePainters(kit::ViewPainters& painters) {
    painters.add<ProgressHUD>(paintHUD);
    painters.add<CircularProgressView>(paintRing);
}

} // namespace platform
