#pragma once

#include "kit/Geometry.h"
#include "kit/Image.h"
#include "kit/TextLayout.h"

#include <cairo.h>
#include <string>

namespace kit {

class CanvasPath;
class ImageSurface;
struct Shadow;

// Drawing in points on an image surface of a given scale, for the renderer's painters: shapes,
// images (with cap insets) and text. State changes nest through Saved.
class Canvas {
public:
    Canvas(ImageSurface& surface, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cairo() const { return m_cairo; }
    double scale() const { return m_scale; }

    // Restores the transformation and clip when it goes out of scope.
    class Saved {
    public:
        explicit Saved(Canvas& canvas) : m_cairo(canvas.m_cairo) { cairo_save(m_cairo); }
        ~Saved() { cairo_restore(m_cairo); }
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;

    private:
        cairo_t* m_cairo;
    };

    void translate(double dx, double dy);
    // Scales and rotates what follows about the point.
    void transform(const Transform& transform, Point about);
    void clip(Rect rect, double cornerRadius = 0);
    // Drawing between beginLayer and endLayer is composited once at the given alpha.
    void beginLayer();
    void endLayer(double alpha);

    void fill(Rect rect, Color color, double cornerRadius = 0);
    // A border drawn inside the rectangle, as layers draw theirs.
    void stroke(Rect rect, Color color, double lineWidth, double cornerRadius = 0);
    void fillEllipse(Rect rect, Color color);
    void strokeEllipse(Rect rect, Color color, double lineWidth);
    void line(Point from, Point to, Color color, double lineWidth);
    // Fills the path; with a shadow, its soft shadow (the shadow's colour at its opacity, blurred over
    // its radius, moved by its offset) goes under it first.
    void fillPath(const CanvasPath& path, Color color, const Shadow* shadow = nullptr);
    void strokePath(const CanvasPath& path, Color color, double lineWidth);

    // The whole image into target; a resizable image keeps its caps at their size and stretches or
    // tiles the rest.
    void drawImage(const Image& image, Rect target, double alpha = 1);
    // Text laid out in box with the style, vertically centred or from the top.
    enum class TextPlacement { Centred, Top };
    void drawText(const std::string& text, const TextStyle& style, Color color, Rect box,
                  TextPlacement placement = TextPlacement::Centred);

private:
    void roundedRectPath(Rect rect, double radius);
    void tracePath(const CanvasPath& path);
    // How a piece of an image fills its place along one side: scaled to it, or repeated at its own size.
    enum class Fill { Stretch, Tile };
    static void drawNinePieces(cairo_t* cairo, const Image& image, const ImageSurface& source, double scaleX,
                               double scaleY);
    // tilePixelsPerUnit: source pixels to one unit of the cairo's space, along a side that tiles.
    static void drawPiece(cairo_t* cairo, const ImageSurface& source, Rect sourcePixels, Rect target,
                          Fill across, Fill down, double alpha, Size tilePixelsPerUnit = {1, 1});

    cairo_t* m_cairo;
    double m_scale;
};

} // namespace kit
