/*
 * Declares the drawing toolkit for the bundle's images: a colour type with named palette entries,
 * low-level fill and stroke helpers, and pictograms placed around a centre point. rgb, the palette
 * functions and roundedRectPath only build values or a path. The rest paint straight onto the
 * given cairo context under its current transform and leave their source colour, and for strokes
 * the line width, cap and join, set there.
 */
#pragma once

#include <cairo.h>

// Drawing helpers for the bundle's icons. Every shape is given by its centre and size in points;
// strokes have round ends so that the icons read as one family.
namespace shapes {

// Channels are in cairo's 0–1 range, not 0–255; rgb() does the division. alpha defaults to opaque.
struct Rgb {
    double red;
    double green;
    double blue;
    double alpha = 1;
};

// Takes 0–255 channels and an optional 0–1 alpha, and clamps neither.
Rgb rgb(int red, int green, int blue, double alpha = 1);

// The application's colours.
Rgb brand();  // rgb(11,200,240): bars, buttons, selections
Rgb accent(); // rgb(0,201,236): selected tab
Rgb ink();    // rgb(55,55,55): text on white
Rgb muted();  // rgb(155,155,155): secondary marks
Rgb line();   // rgb(204,204,204): borders and separators
// Opaque white, often painted over other shapes as a hole or face colour.
Rgb white();
Rgb flowerRed(); // rgb(232,45,32)

// Sets the source only; nothing is painted until a fill or stroke.
void setColor(cairo_t* cr, Rgb color);
// Replaces the current path with the outline, clamping the radius to half the shorter side; the
// caller fills or strokes it.
void roundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius);
// (x, y) is the top-left corner, not a centre.
void fillRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius, Rgb color);
// The stroke's outer edge, not its centre line, lies on the rectangle given.
void strokeRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius,
                       double lineWidth, Rgb color);
void fillCircle(cairo_t* cr, double cx, double cy, double radius, Rgb color);
// radius is the ring's outer edge.
void strokeCircle(cairo_t* cr, double cx, double cy, double radius, double lineWidth, Rgb color);
// Round caps extend the line by half its width beyond each end.
void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double lineWidth, Rgb color);
// A vertical gradient filling the whole width x height.
void fillGradient(cairo_t* cr, double width, double height, Rgb top, Rgb bottom);

// Stroked glyphs in a square of `size` centred on (cx, cy).
enum class Direction { Left, Right, Up, Down };
// direction is the way the point faces; lineWidth is in points.
void chevron(cairo_t* cr, double cx, double cy, double size, Direction direction, double lineWidth,
             Rgb color);
// For these four, size is measured in points across the glyph, and lineWidth is in points too.
void plus(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void minus(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void cross(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void checkmark(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);

// Filled pictograms in a square of `size` centred on (cx, cy).
void person(cairo_t* cr, double cx, double cy, double size, Rgb color);
// The hands are drawn in color over the face.
void watch(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb face);
void mapPin(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb hole);
void handset(cairo_t* cr, double cx, double cy, double size, Rgb color);
void gear(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb hole);
// background must match what lies behind, since it is painted over the disc to carve the crescent.
void moon(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb background);
void clockFace(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb hands);
void flower(cairo_t* cr, double cx, double cy, double size, Rgb petals, Rgb heart);
void speechBubble(cairo_t* cr, double cx, double cy, double size, Rgb color);
void camera(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb lens);
void trashCan(cairo_t* cr, double cx, double cy, double size, Rgb color);
void dots(cairo_t* cr, double cx, double cy, double size, Rgb color);
// waves counts the stroked arcs drawn beyond the filled wedge.
void speakerWaves(cairo_t* cr, double cx, double cy, double size, int waves, Rgb color);
void microphone(cairo_t* cr, double cx, double cy, double size, Rgb color);
void keyboard(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb keys);
void qrGlyph(cairo_t* cr, double cx, double cy, double size, Rgb color);
void shield(cairo_t* cr, double cx, double cy, double size, Rgb color);
void power(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void foldedMap(cairo_t* cr, double cx, double cy, double size, Rgb color);
void headset(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void thumbUp(cairo_t* cr, double cx, double cy, double size, Rgb color);
void photo(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb background);
void book(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb pages);
void coin(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb mark);
void grid(cairo_t* cr, double cx, double cy, double size, Rgb color);
// Sized by width and height separately, so it can be stretched.
void footprint(cairo_t* cr, double cx, double cy, double width, double height, Rgb color);
void calendar(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb paper);
void track(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void downloadArrow(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void pauseBars(cairo_t* cr, double cx, double cy, double size, Rgb color);
void warningTriangle(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb mark);
void infoMark(cairo_t* cr, double cx, double cy, double size, Rgb color, Rgb mark);
void ear(cairo_t* cr, double cx, double cy, double size, double lineWidth, Rgb color);
void target(cairo_t* cr, double cx, double cy, double size, Rgb color);
// Of the four bars, those with index below lit take on, and the rest take off.
void signalBars(cairo_t* cr, double cx, double cy, double size, int lit, Rgb on, Rgb off);

} // namespace shapes
