/*
 * Implements the drawing helpers: colour values, path builders for rounded rectangles and lines,
 * and the pictograms. Most pictograms make a Grid from their centre and size and place points in
 * units of size/24, so one design scales to any size. Shapes are built as a fresh path and then
 * painted through fill or stroke. These helpers set the source colour and, for strokes, width,
 * round caps and joins, and leave them set on the context; painting consumes the path. Within a
 * pictogram, later parts paint over earlier ones, so the call order decides what shows.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace shapes {

namespace {

constexpr double kPi = std::numbers::pi;

// Shapes are designed on a 24-unit grid centred on the origin.
struct Grid {
    cairo_t* cr;
    double cx;
    double cy;
    double unit;

    Grid(cairo_t* context, double x, double y, double size) : cr(context), cx(x), cy(y), unit(size / 24) {}
    double x(double units) const { return cx + units * unit; }
    double y(double units) const { return cy + units * unit; }
    double u(double units) const { return units * unit; }
};

// cairo_stroke clears the path, but the colour, width, cap and join set here stay on the context
// for whatever is drawn next.
void stroke(cairo_t* cr, double lineWidth, Rgb color) {
    setColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The caller must have built the path first; the fill paints it in color and clears it.
void fill(cairo_t* cr, Rgb color) {
    setColor(cr, color);
    cairo_fill(cr);
}

// Starts a new path, moves to the first point and draws straight lines to the rest. The path is
// left open, so filled shapes close it themselves. An empty list leaves an empty path.
void polyline(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_path(cr);
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
}

} // namespace

// Maps 0–255 channels to cairo's 0–1 without clamping: 255 gives 1.0 and 11 about 0.043. Alpha
// passes through as given.
Rgb rgb(int red, int green, int blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}
Rgb brand() {
    return rgb(11, 200, 240);
}
Rgb accent() {
    return rgb(0, 201, 236);
}
Rgb ink() {
    return rgb(55, 55, 55);
}
Rgb muted() {
    return rgb(155, 155, 155);
}
Rgb line() {
    return rgb(204, 204, 204);
}
Rgb white() {
    return rgb(255, 255, 255);
}
Rgb flowerRed() {
    return rgb(232, 45, 32);
}

void setColor(cairo_t* cr, Rgb color) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

// The radius is clamped to half the shorter side, so 40 × 8 with radius 8 becomes a pill of radius
// 4. The quarter arcs run from the top-right corner clockwise on screen. Each cairo_arc joins the
// previous end with a straight side, and close_path adds the top side.
void roundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius) {
    radius = std::min({radius, width / 2, height / 2});
    cairo_new_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void fillRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius, Rgb color) {
    roundedRectPath(cr, x, y, width, height, radius);
    fill(cr, color);
}

void strokeRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius,
                       double lineWidth, Rgb color) {
    const double half = lineWidth / 2;
    roundedRectPath(cr, x + half, y + half, width - lineWidth, height - lineWidth, radius);
    stroke(cr, lineWidth, color);
}

void fillCircle(cairo_t* cr, double cx, double cy, double radius, Rgb color) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    fill(cr, color);
}

// Shrinks the radius by half the width so radius names the outer edge: radius 10 with width 2
// paints from 8 to 10.
void strokeCircle(cairo_t* cr, double cx, double cy, double radius, double lineWidth, Rgb color) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius - lineWidth / 2, 0, 2 * kPi);
    stroke(cr, lineWidth, color);
}

void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double lineWidth, Rgb color) {
    polyline(cr, {{x1, y1}, {x2, y2}});
    stroke(cr, lineWidth, color);
}

// The gradient runs from y 0 to height, so the two colours land on the first and last rows.
// cairo_set_source keeps its own reference, which lets this reference be destroyed after the fill.
void fillGradient(cairo_t* cr, double width, double height, Rgb top, Rgb bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.red, top.green, top.blue, top.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void chevron(cairo_t* cr, double cx, double cy, double size, Direction direction, double lineWidth,
             Rgb color) {
    // Each arrow spans 18 units across its open side. The point sits 5 units from centre and the
    // ends 4 units on the other side, keeping the glyph's mass near the centre.
    const Grid g(cr, cx, cy, size);
    switch (direction) {
    case Direction::Left:
        polyline(cr, {{g.x(4), g.y(-9)}, {g.x(-5), g.y(0)}, {g.x(4), g.y(9)}});
        break;
    case Direction::Right:
        polyline(cr, {{g.x(-4), g.y(-9)}, {g.x(5), g.y(0)}, {g.x(-4), g.y(9)}});
        break;
    case Direction::Up:
        polyline(cr, {{g.x(-9), g.y(4)}, {g.x(0), g.y(-5)}, {g.x(9), g.y(4)}});
        break;
    case Direction::Down:
        polyline(cr, {{g.x(-9), g.y(-4)}, {g.x(0), g.y(5)}, {g.x(9), g.y(-4)}});
        break;
    }
    stroke(cr, lineWidth, color);
}

// Unlike the Grid shapes, size here is the tip-to-tip arm length in points; round caps add half
// the width beyond each end.
void plus(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    strokeLine(cr, cx - size / 2, cy, cx + size / 2, cy, lineWidth, color);
    strokeLine(cr, cx, cy - size / 2, cx, cy + size / 2, lineWidth, color);
}

void minus(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    strokeLine(cr, cx - size / 2, cy, cx + size / 2, cy, lineWidth, color);
}

// The strokes are the diagonals of a size × size square about the centre.
void cross(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    const double h = size / 2;
    strokeLine(cr, cx - h, cy - h, cx + h, cy + h, lineWidth, color);
    strokeLine(cr, cx - h, cy + h, cx + h, cy - h, lineWidth, color);
}

void checkmark(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    const Grid g(cr, cx, cy, size);
    polyline(cr, {{g.x(-9), g.y(0)}, {g.x(-3), g.y(7)}, {g.x(10), g.y(-7)}});
    stroke(cr, lineWidth, color);
}

// Head disc, then shoulders: two curves from the bottom-left up to a neck at y 1.5 and down to the
// bottom-right, closed along y 11.
void person(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    fillCircle(cr, g.x(0), g.y(-5), g.u(5.5), color);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x(-10), g.y(11));
    cairo_curve_to(cr, g.x(-10), g.y(2), g.x(-5), g.y(1.5), g.x(0), g.y(1.5));
    cairo_curve_to(cr, g.x(5), g.y(1.5), g.x(10), g.y(2), g.x(10), g.y(11));
    cairo_close_path(cr);
    fill(cr, color);
}

// Strap, case and face are layered in that order so the face covers the case's middle. The hands
// use the case colour: one 3 units up and one 2.5 units right.
void watch(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb face) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-4.5), g.y(-11), g.u(9), g.u(22), g.u(2), color);
    fillRoundedRect(cr, g.x(-7.5), g.y(-7), g.u(15), g.u(14), g.u(4), color);
    fillRoundedRect(cr, g.x(-5.5), g.y(-5), g.u(11), g.u(10), g.u(2.5), face);
    strokeLine(cr, g.x(0), g.y(0), g.x(0), g.y(-3), g.u(1.5), color);
    strokeLine(cr, g.x(0), g.y(0), g.x(2.5), g.y(0), g.u(1.5), color);
}

// The head arc runs 1.3π over the top, from 0.85π to 2.15π. The line to (0, 11) and the close form
// the point. The hole is painted in a second colour, not cut.
void mapPin(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb hole) {
    const Grid g(cr, cx, cy, size);
    cairo_new_path(cr);
    cairo_arc(cr, g.x(0), g.y(-3), g.u(8), kPi * 0.85, kPi * 2.15);
    cairo_line_to(cr, g.x(0), g.y(11));
    cairo_close_path(cr);
    fill(cr, color);
    fillCircle(cr, g.x(0), g.y(-3), g.u(3.2), hole);
}

void handset(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x(-8), g.y(-10));
    cairo_line_to(cr, g.x(-4), g.y(-10));
    cairo_line_to(cr, g.x(-2), g.y(-5));
    cairo_line_to(cr, g.x(-4.5), g.y(-3));
    cairo_curve_to(cr, g.x(-3), g.y(0.5), g.x(-0.5), g.y(3), g.x(3), g.y(4.5));
    cairo_line_to(cr, g.x(5), g.y(2));
    cairo_line_to(cr, g.x(10), g.y(4));
    cairo_line_to(cr, g.x(10), g.y(8));
    cairo_curve_to(cr, g.x(10), g.y(10), g.x(8), g.y(11), g.x(6), g.y(10.5));
    cairo_curve_to(cr, g.x(-3), g.y(9), g.x(-9), g.y(3), g.x(-10.5), g.y(-6));
    cairo_curve_to(cr, g.x(-11), g.y(-8), g.x(-10), g.y(-10), g.x(-8), g.y(-10));
    cairo_close_path(cr);
    fill(cr, color);
}

// Sixteen arcs, each π/8 wide and centred on i·π/8, alternate between radius 10.5 for the teeth
// (even i) and 8 for the gaps. cairo joins each arc's end to the next one's start with a straight
// line, which forms the tooth flanks. The hole is painted, not cut.
void gear(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb hole) {
    const Grid g(cr, cx, cy, size);
    constexpr int teeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = i * kPi / teeth;
        const double radius = g.u(i % 2 == 0 ? 10.5 : 8);
        const double from = angle - kPi / teeth / 2;
        const double to = angle + kPi / teeth / 2;
        cairo_arc(cr, cx, cy, radius, from, to);
    }
    cairo_close_path(cr);
    fill(cr, color);
    fillCircle(cr, cx, cy, g.u(3.5), hole);
}

// The crescent comes from painting a background-coloured disc over the upper right of the first,
// so it only reads correctly over a plain field of that colour.
void moon(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb background) {
    const Grid g(cr, cx, cy, size);
    fillCircle(cr, g.x(-1), g.y(1), g.u(9.5), color);
    fillCircle(cr, g.x(4), g.y(-3.5), g.u(8), background);
}

// The hands are 6.5 units up and 5 units right, both from the centre.
void clockFace(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb hands) {
    const Grid g(cr, cx, cy, size);
    fillCircle(cr, cx, cy, g.u(10.5), color);
    strokeLine(cr, cx, cy, cx, g.y(-6.5), g.u(2), hands);
    strokeLine(cr, cx, cy, g.x(5), cy, g.u(2), hands);
}

// Five petals lie 72° apart, the first straight up since −π/2 points up when y grows downward.
// Centres 6 units out with radius 5.2 make neighbours overlap, at 7.05 units apart. The heart is
// painted last.
void flower(cairo_t* cr, double cx, double cy, double size, Rgb petals, Rgb heart) {
    const Grid g(cr, cx, cy, size);
    for (int i = 0; i < 5; ++i) {
        const double angle = -kPi / 2 + i * 2 * kPi / 5;
        fillCircle(cr, cx + g.u(6) * std::cos(angle), cy + g.u(6) * std::sin(angle), g.u(5.2), petals);
    }
    fillCircle(cr, cx, cy, g.u(4), heart);
}

// Body and tail are separate fills in one colour. The tail's top at y 5 lies 1 unit inside the
// body's bottom at y 6, so the two overlap.
void speechBubble(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-11), g.y(-9), g.u(22), g.u(15), g.u(5), color);
    polyline(cr, {{g.x(-5), g.y(5)}, {g.x(-7), g.y(11)}, {g.x(1), g.y(5)}});
    cairo_close_path(cr);
    fill(cr, color);
}

// A lens-colour disc of radius 4.5, topped by a body-colour disc of radius 2.5, leaves a ring 2
// units wide.
void camera(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb lens) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-11), g.y(-6), g.u(22), g.u(15), g.u(3), color);
    fillRoundedRect(cr, g.x(-4.5), g.y(-9), g.u(9), g.u(5), g.u(1.5), color);
    fillCircle(cr, g.x(0), g.y(1.5), g.u(4.5), lens);
    fillCircle(cr, g.x(0), g.y(1.5), g.u(2.5), color);
}

// The body is an open three-sided polyline whose top is left to the lid line. The handle is a
// stroked rounded outline 7 × 5 units.
void trashCan(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    strokeLine(cr, g.x(-9), g.y(-6), g.x(9), g.y(-6), g.u(2), color);
    strokeRoundedRect(cr, g.x(-3.5), g.y(-10), g.u(7), g.u(5), g.u(1), g.u(2), color);
    polyline(cr, {{g.x(-7), g.y(-4)}, {g.x(-6), g.y(10)}, {g.x(6), g.y(10)}, {g.x(7), g.y(-4)}});
    stroke(cr, g.u(2), color);
    strokeLine(cr, g.x(-2.2), g.y(-1), g.x(-2), g.y(7), g.u(1.6), color);
    strokeLine(cr, g.x(2.2), g.y(-1), g.x(2), g.y(7), g.u(1.6), color);
}

// Three dots sit on the centre line at −7, 0 and 7 units.
void dots(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    for (int i = -1; i <= 1; ++i)
        fillCircle(cr, g.x(i * 7), cy, g.u(2.4), color);
}

void speakerWaves(cairo_t* cr, double cx, double cy, double size, int waves, Rgb color) {
    const Grid g(cr, cx, cy, size);
    // The source at the left, the waves opening to the right.
    cairo_new_path(cr);
    // After move_to the centre, cairo_arc draws a line out to the arc's start, and close_path
    // returns to the centre, giving a 90° wedge.
    cairo_move_to(cr, g.x(-9), g.y(0));
    cairo_arc(cr, g.x(-9), g.y(0), g.u(4), -kPi / 4, kPi / 4);
    cairo_close_path(cr);
    fill(cr, color);
    // Wave i has radius 4 + 6i units about the same point: 10, 16 and 22 for i 1 to 3. A waves
    // value of 0 leaves the wedge alone.
    for (int i = 1; i <= waves; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, g.x(-9), g.y(0), g.u(4 + i * 6), -kPi / 4, kPi / 4);
        stroke(cr, g.u(2.6), color);
    }
}

void microphone(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    // Radius 4 is half the width, so the capsule's ends are semicircles.
    fillRoundedRect(cr, g.x(-4), g.y(-11), g.u(8), g.u(14), g.u(4), color);
    cairo_new_path(cr);
    // cairo_arc_negative from π down to 0 passes through π/2, the bottom when y grows downward, so
    // the cradle cups the capsule from below.
    cairo_arc_negative(cr, g.x(0), g.y(-1), g.u(7.5), kPi, 0);
    stroke(cr, g.u(2), color);
    strokeLine(cr, g.x(0), g.y(6.5), g.x(0), g.y(10.5), g.u(2), color);
    strokeLine(cr, g.x(-4.5), g.y(10.5), g.x(4.5), g.y(10.5), g.u(2), color);
}

// Two rows of five keys at a 3.6-unit pitch end at y 1.5. The space bar below them starts at 2.8.
void keyboard(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb keys) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-11), g.y(-7), g.u(22), g.u(14), g.u(2.5), color);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            fillRoundedRect(cr, g.x(-8.5 + column * 3.6), g.y(-4.5 + row * 3.6), g.u(2.4), g.u(2.4), g.u(0.5),
                            keys);
    fillRoundedRect(cr, g.x(-5), g.y(2.8), g.u(10), g.u(2), g.u(0.8), keys);
}

// Three finder squares sit at the top-left, top-right and bottom-left. Each is a 7-unit outline
// with a 2.4-unit dot offset 2.3 = (7 − 2.4)/2, so the dot is centred. Five loose modules fill the
// bottom-right quadrant.
void qrGlyph(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    for (const auto& [x, y] : {std::pair{-10.0, -10.0}, {3.0, -10.0}, {-10.0, 3.0}}) {
        strokeRoundedRect(cr, g.x(x), g.y(y), g.u(7), g.u(7), g.u(1), g.u(1.8), color);
        fillRoundedRect(cr, g.x(x + 2.3), g.y(y + 2.3), g.u(2.4), g.u(2.4), g.u(0.4), color);
    }
    for (const auto& [x, y] : {std::pair{3.5, 3.5}, {7.5, 3.5}, {5.5, 6.5}, {3.5, 8.5}, {8.0, 8.5}})
        fillRoundedRect(cr, g.x(x), g.y(y), g.u(2.4), g.u(2.4), g.u(0.4), color);
}

void shield(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x(0), g.y(-11));
    cairo_line_to(cr, g.x(9), g.y(-7.5));
    cairo_curve_to(cr, g.x(9), g.y(2), g.x(6), g.y(8), g.x(0), g.y(11));
    cairo_curve_to(cr, g.x(-6), g.y(8), g.x(-9), g.y(2), g.x(-9), g.y(-7.5));
    cairo_close_path(cr);
    fill(cr, color);
}

// The ring starts 0.6 radians past the top and runs clockwise round the bottom to 0.6 before the
// top. That leaves a 1.2-radian gap where the stem drops from y −10 to −1. lineWidth is in points,
// not grid units.
void power(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    const Grid g(cr, cx, cy, size);
    cairo_new_path(cr);
    cairo_arc(cr, cx, g.y(1), g.u(8.5), -kPi / 2 + 0.6, 3 * kPi / 2 - 0.6);
    stroke(cr, lineWidth, color);
    strokeLine(cr, cx, g.y(-10), cx, g.y(-1), lineWidth, color);
}

// An eight-point zigzag outline makes the folded sheet. Its inner folds at x ±4 are marked by 70%
// white lines.
void foldedMap(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    polyline(cr, {{g.x(-11), g.y(-7)},
                  {g.x(-4), g.y(-10)},
                  {g.x(4), g.y(-7)},
                  {g.x(11), g.y(-10)},
                  {g.x(11), g.y(7)},
                  {g.x(4), g.y(10)},
                  {g.x(-4), g.y(7)},
                  {g.x(-11), g.y(10)}});
    cairo_close_path(cr);
    fill(cr, color);
    strokeLine(cr, g.x(-4), g.y(-8), g.x(-4), g.y(6), g.u(1), rgb(255, 255, 255, 0.7));
    strokeLine(cr, g.x(4), g.y(-6), g.x(4), g.y(8), g.u(1), rgb(255, 255, 255, 0.7));
}

// The band is the upper half of a circle of radius 9 about (0, 1). Its ends at x ±9 fall inside
// the ear cups, which span 6 to 11 units either side.
void headset(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    const Grid g(cr, cx, cy, size);
    cairo_new_path(cr);
    cairo_arc(cr, cx, g.y(1), g.u(9), kPi, 2 * kPi);
    stroke(cr, lineWidth, color);
    fillRoundedRect(cr, g.x(-11), g.y(0), g.u(5), g.u(8), g.u(2), color);
    fillRoundedRect(cr, g.x(6), g.y(0), g.u(5), g.u(8), g.u(2), color);
}

void thumbUp(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-11), g.y(-1), g.u(5), g.u(11), g.u(1), color);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x(-4.5), g.y(-1));
    cairo_line_to(cr, g.x(0), g.y(-10));
    cairo_curve_to(cr, g.x(3), g.y(-10), g.x(3.5), g.y(-7), g.x(2.5), g.y(-3));
    cairo_line_to(cr, g.x(9), g.y(-3));
    cairo_curve_to(cr, g.x(11), g.y(-3), g.x(11.5), g.y(-1), g.x(11), g.y(1));
    cairo_line_to(cr, g.x(9), g.y(8.5));
    cairo_curve_to(cr, g.x(8.5), g.y(10), g.x(7.5), g.y(10), g.x(6.5), g.y(10));
    cairo_line_to(cr, g.x(-4.5), g.y(10));
    cairo_close_path(cr);
    fill(cr, color);
}

// The mountains and sun are painted in the background colour over the frame, reading as cut-outs.
void photo(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb background) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-11), g.y(-9), g.u(22), g.u(18), g.u(3), color);
    polyline(cr,
             {{g.x(-8), g.y(6)}, {g.x(-3), g.y(-1)}, {g.x(1), g.y(3)}, {g.x(4), g.y(0)}, {g.x(8), g.y(6)}});
    cairo_close_path(cr);
    fill(cr, background);
    fillCircle(cr, g.x(5), g.y(-4.5), g.u(2), background);
}

void book(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb pages) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-9), g.y(-11), g.u(18), g.u(22), g.u(2.5), color);
    // Radius 0 gives the spine strip square corners; it runs the full height 4 units in from the
    // left edge.
    fillRoundedRect(cr, g.x(-5), g.y(-11), g.u(2), g.u(22), 0, pages);
    strokeLine(cr, g.x(0), g.y(-5), g.x(5.5), g.y(-5), g.u(1.6), pages);
    strokeLine(cr, g.x(0), g.y(-1), g.x(5.5), g.y(-1), g.u(1.6), pages);
}

void coin(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb mark) {
    const Grid g(cr, cx, cy, size);
    fillCircle(cr, cx, cy, g.u(10.5), color);
    // A currency sign drawn from strokes: a Y with two bars.
    polyline(cr, {{g.x(-4.5), g.y(-6)}, {g.x(0), g.y(0)}, {g.x(4.5), g.y(-6)}});
    stroke(cr, g.u(2), mark);
    strokeLine(cr, g.x(0), g.y(0), g.x(0), g.y(7), g.u(2), mark);
    strokeLine(cr, g.x(-4), g.y(1), g.x(4), g.y(1), g.u(1.8), mark);
    strokeLine(cr, g.x(-4), g.y(4.5), g.x(4), g.y(4.5), g.u(1.8), mark);
}

// Four 9-unit tiles at an 11-unit pitch span −10 to 10, leaving 2-unit gutters.
void grid(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            fillRoundedRect(cr, g.x(-10 + column * 11), g.y(-10 + row * 11), g.u(9), g.u(9), g.u(2.5), color);
}

// Works in its own 10 × 20-unit frame instead of a Grid. The sole is an ellipse of radii 4 × 7
// centred 2.5 up, spanning y −9.5 to 4.5. The heel has radii 3 × 2.6 at y 7. Each inner
// save/restore confines one ellipse's scale. new_sub_path stops a joining line between them. The
// path outlives the outer restore, so the fill runs under the caller's transform.
void footprint(cairo_t* cr, double cx, double cy, double width, double height, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, width / 10, height / 20);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -2.5);
    cairo_scale(cr, 4, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.3, 7);
    cairo_scale(cr, 3, 2.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_restore(cr);
    fill(cr, color);
}

// The paper starts at y −3, leaving a 5-unit band of body colour at the top. The rings rise 3
// units above the body's top at y −8.
void calendar(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb paper) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-10), g.y(-8), g.u(20), g.u(18), g.u(3), color);
    fillRoundedRect(cr, g.x(-8), g.y(-3), g.u(16), g.u(11), g.u(1.5), paper);
    strokeLine(cr, g.x(-5), g.y(-11), g.x(-5), g.y(-6), g.u(2.2), color);
    strokeLine(cr, g.x(5), g.y(-11), g.x(5), g.y(-6), g.u(2.2), color);
    fillRoundedRect(cr, g.x(-5.5), g.y(0), g.u(4), g.u(4), g.u(0.8), color);
}

// An S-curve from lower left to upper right, stroked at lineWidth points, with a 3-unit dot on
// each end.
void track(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    const Grid g(cr, cx, cy, size);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x(-8), g.y(8));
    cairo_curve_to(cr, g.x(-2), g.y(8), g.x(-10), g.y(-2), g.x(-1), g.y(-2));
    cairo_curve_to(cr, g.x(6), g.y(-2), g.x(2), g.y(-8), g.x(8), g.y(-8));
    stroke(cr, lineWidth, color);
    fillCircle(cr, g.x(-8), g.y(8), g.u(3), color);
    fillCircle(cr, g.x(8), g.y(-8), g.u(3), color);
}

void downloadArrow(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    const Grid g(cr, cx, cy, size);
    strokeLine(cr, cx, g.y(-9), cx, g.y(4), lineWidth, color);
    polyline(cr, {{g.x(-5.5), g.y(-1.5)}, {cx, g.y(4)}, {g.x(5.5), g.y(-1.5)}});
    stroke(cr, lineWidth, color);
    strokeLine(cr, g.x(-8), g.y(9), g.x(8), g.y(9), lineWidth, color);
}

void pauseBars(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    fillRoundedRect(cr, g.x(-6), g.y(-8), g.u(4), g.u(16), g.u(1), color);
    fillRoundedRect(cr, g.x(2), g.y(-8), g.u(4), g.u(16), g.u(1), color);
}

// Fills and then strokes the same triangle in one colour with a 2-unit round-joined line, which
// rounds its corners and grows it 1 unit outward. fill_preserve keeps the path for the stroke.
void warningTriangle(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb mark) {
    const Grid g(cr, cx, cy, size);
    polyline(cr, {{cx, g.y(-10.5)}, {g.x(11), g.y(9.5)}, {g.x(-11), g.y(9.5)}});
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, g.u(2));
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    strokeLine(cr, cx, g.y(-3.5), cx, g.y(3), g.u(2.4), mark);
    fillCircle(cr, cx, g.y(6.5), g.u(1.4), mark);
}

void infoMark(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb mark) {
    const Grid g(cr, cx, cy, size);
    fillCircle(cr, cx, cy, g.u(11), color);
    fillCircle(cr, cx, g.y(-5.5), g.u(1.6), mark);
    strokeLine(cr, cx, g.y(-1.5), cx, g.y(6.5), g.u(2.6), mark);
}

// Two open strokes: the outer rim, and the inner fold at 0.8 of the line width.
void ear(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color) {
    const Grid g(cr, cx, cy, size);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x(-6), g.y(-2));
    cairo_curve_to(cr, g.x(-6), g.y(-13), g.x(8), g.y(-13), g.x(8), g.y(-3));
    cairo_curve_to(cr, g.x(8), g.y(3), g.x(2), g.y(4), g.x(2), g.y(8));
    cairo_curve_to(cr, g.x(2), g.y(12), g.x(-4), g.y(12), g.x(-5), g.y(8));
    stroke(cr, lineWidth, color);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x(-1.5), g.y(-2));
    cairo_curve_to(cr, g.x(-1.5), g.y(-7), g.x(4), g.y(-7), g.x(4), g.y(-3));
    stroke(cr, lineWidth * 0.8, color);
}

void target(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    const Grid g(cr, cx, cy, size);
    // strokeCircle insets by half the width, so the ring spans 6.3 to 8.5 units. The ticks start
    // at 7, inside it, so they meet the ring.
    strokeCircle(cr, cx, cy, g.u(8.5), g.u(2.2), color);
    fillCircle(cr, cx, cy, g.u(3.5), color);
    strokeLine(cr, cx, g.y(-11.5), cx, g.y(-7), g.u(2.2), color);
    strokeLine(cr, cx, g.y(7), cx, g.y(11.5), g.u(2.2), color);
    strokeLine(cr, g.x(-11.5), cy, g.x(-7), cy, g.u(2.2), color);
    strokeLine(cr, g.x(7), cy, g.x(11.5), cy, g.u(2.2), color);
}

// Bars grow in 5-unit steps from 5 to 20 units tall, with bottoms aligned at y 10. Bars with index
// below lit take on: lit 2 gives two on and two off, lit 0 all off, and 4 or more all on.
void signalBars(cairo_t* cr, double cx, double cy, double size, int lit, Rgb on, Rgb off) {
    const Grid g(cr, cx, cy, size);
    for (int i = 0; i < 4; ++i) {
        const double height = 5 + i * 5;
        fillRoundedRect(cr, g.x(-10 + i * 5.5), g.y(10 - height), g.u(3.8), g.u(height), g.u(1),
                        i < lit ? on : off);
    }
}

} // namespace shapes
