#include "Catalogue.h"
#include "Shapes.h"

#include <cstdio>
#include <numbers>

using namespace shapes;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFaceCount = 85;

void arc(cairo_t* cr, double cx, double cy, double radius, double from, double to, double width, Rgb color) {
    // Starting a new path keeps the arc from joining a previous current point; round caps soften
    // the ends.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, from, to);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Face n combines one of five eye shapes, one of six mouths and one of three tints.
void drawFace(cairo_t* cr, double size, int n) {
    const double c = size / 2;
    const Rgb tints[] = {rgb(255, 214, 70), rgb(255, 196, 80), rgb(255, 226, 120)};
    const Rgb dark = rgb(110, 70, 30);
    // Indices 0 to 29 give all 30 eye and mouth pairs once each; 30 to 59 repeat them in the
    // second tint, and 60 to 84 repeat the first 25 in the third. File 042 is index 41: eyes 1
    // (arcs), mouth 8 % 6 = 2 (surprised), tint 1.
    fillCircle(cr, c, c, c - 0.5, tints[(n / 30) % 3]);
    strokeCircle(cr, c, c, c - 0.5, 0.8, rgb(230, 160, 40));
    const double eyeY = c - size * 0.1;
    const double eyeX = size * 0.17;
    const double lineWidth = size * 0.06;
    switch (n % 5) {
    case 0: // round eyes
        fillCircle(cr, c - eyeX, eyeY, size * 0.06, dark);
        fillCircle(cr, c + eyeX, eyeY, size * 0.06, dark);
        break;
    case 1: // happy arcs
        // With y pointing down, π to 2π runs over the top of the circle, so each eye is an upward
        // arch.
        arc(cr, c - eyeX, eyeY + 1, size * 0.07, kPi, 2 * kPi, lineWidth, dark);
        arc(cr, c + eyeX, eyeY + 1, size * 0.07, kPi, 2 * kPi, lineWidth, dark);
        break;
    case 2: // a wink
        fillCircle(cr, c - eyeX, eyeY, size * 0.06, dark);
        strokeLine(cr, c + eyeX - size * 0.07, eyeY, c + eyeX + size * 0.07, eyeY, lineWidth, dark);
        break;
    case 3: // sleepy lines
        strokeLine(cr, c - eyeX - size * 0.07, eyeY, c - eyeX + size * 0.07, eyeY, lineWidth, dark);
        strokeLine(cr, c + eyeX - size * 0.07, eyeY, c + eyeX + size * 0.07, eyeY, lineWidth, dark);
        break;
    default: // hearts, drawn as red dots
        fillCircle(cr, c - eyeX, eyeY, size * 0.08, flowerRed());
        fillCircle(cr, c + eyeX, eyeY, size * 0.08, flowerRed());
        break;
    }
    const double mouthY = c + size * 0.12;
    switch ((n / 5) % 6) {
    case 0: // smile
        arc(cr, c, mouthY - size * 0.08, size * 0.2, 0.2 * kPi, 0.8 * kPi, lineWidth, dark);
        break;
    case 1: // grin
        cairo_new_path(cr);
        // 0 to π is the lower half of the circle; close_path adds the chord, giving a filled half
        // disc.
        cairo_arc(cr, c, mouthY - size * 0.04, size * 0.18, 0, kPi);
        cairo_close_path(cr);
        setColor(cr, dark);
        cairo_fill(cr);
        break;
    case 2: // surprised
        strokeCircle(cr, c, mouthY + size * 0.04, size * 0.08, lineWidth, dark);
        break;
    case 3: // sad
        arc(cr, c, mouthY + size * 0.16, size * 0.16, 1.25 * kPi, 1.75 * kPi, lineWidth, dark);
        break;
    case 4: // flat
        strokeLine(cr, c - size * 0.12, mouthY + size * 0.05, c + size * 0.12, mouthY + size * 0.05,
                   lineWidth, dark);
        break;
    default: // tongue out
        arc(cr, c, mouthY - size * 0.08, size * 0.2, 0.2 * kPi, 0.8 * kPi, lineWidth, dark);
        fillCircle(cr, c + size * 0.05, mouthY + size * 0.12, size * 0.07, rgb(240, 100, 110));
        break;
    }
}

} // namespace

void addFaces(std::vector<BundleImage>& images) {
    for (int n = 1; n <= kFaceCount; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d@2x.png", n);
        images.push_back({name, 30, 30, [n](cairo_t* cr, double w, double) { drawFace(cr, w, n - 1); }});
    }
}
