/*
 * Draws through a cairo context onto an ImageSurface, scaled so that callers work in points. It
 * draws rectangles, rounded rectangles, ellipses, lines, paths with a ring-approximated shadow,
 * images and text laid out by Pango. Every image goes through drawPiece, which copies a source
 * region into its own surface and paints it, stretched or tiled, clipped to its target. A
 * resizable image is first cut into nine pieces by drawNinePieces onto an offscreen surface of the
 * target's device-pixel size, which is then drawn as one picture.
 */
#include "kit/Canvas.h"

#include "kit/CanvasPath.h"
#include "kit/ImageSurface.h"
#include "kit/View.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

void setColor(cairo_t* cairo, Color color) {
    cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
}

// Splits a length into start cap, middle and end cap; caps shrink in proportion when they do not fit.
std::array<double, 4> splits(double origin, double length, double startCap, double endCap) {
    // With origin 0 and caps 15 and 15, a length of 50 gives {0,15,35,50}. A length of 20 gives a
    // shrink of 20/30 and {0,10,10,20}. The caps > 0 test keeps zero caps from dividing by zero.
    const double caps = startCap + endCap;
    const double shrink = caps > length && caps > 0 ? length / caps : 1;
    return {origin, origin + startCap * shrink, origin + length - endCap * shrink, origin + length};
}

// Splits an image side in pixels at its caps. Caps that leave no middle (half the side each, as
// the chat bubbles have) leave one pixel at their meeting point to stretch or tile.
std::array<double, 4> sourceSplits(int length, double startCap, double endCap) {
    // A side of 40 with caps of 20 and 20 leaves no middle: middle = clamp(20, 0, 39) = 20, giving
    // {0,20,21,40}, so pixel 20 is stretched or tiled. The clamp keeps that pixel inside the image
    // even when a cap exceeds the side.
    const double side = length;
    if (side - startCap - endCap >= 1)
        return {0, startCap, side - endCap, side};
    const double middle = std::clamp(startCap, 0.0, side - 1);
    return {0, middle, middle + 1, side};
}

// Splits a side of whole pixels at its caps, each rounded to a whole pixel; caps shrink in proportion
// when they do not fit.
std::array<double, 4> pixelSplits(int length, double startCap, double endCap) {
    const auto split = splits(0, length, startCap, endCap);
    // Rounding can put the middle's end before its start. The max stops that, and the last split
    // is exactly the length, so the pieces always cover the whole side.
    return {0, std::round(split[1]), std::max(std::round(split[1]), std::round(split[2])), double(length)};
}

} // namespace

Canvas::Canvas(ImageSurface& surface, double scale) : m_cairo(cairo_create(surface.get())), m_scale(scale) {
    // Scaling once here makes every later coordinate a point; the surface has scale times as many
    // pixels on each side.
    cairo_scale(m_cairo, scale, scale);
}

Canvas::~Canvas() {
    cairo_destroy(m_cairo);
}

void Canvas::translate(double dx, double dy) {
    cairo_translate(m_cairo, dx, dy);
}

// Rotates and scales about `about` by moving it to the origin, applying the change, and moving
// back. The change stays on the context and builds on any earlier one.
void Canvas::transform(const Transform& transform, Point about) {
    cairo_translate(m_cairo, about.x, about.y);
    cairo_rotate(m_cairo, transform.rotation);
    cairo_scale(m_cairo, transform.scaleX, transform.scaleY);
    cairo_translate(m_cairo, -about.x, -about.y);
}

void Canvas::roundedRectPath(Rect rect, double radius) {
    cairo_new_path(m_cairo);
    // The radius is limited to half the shorter side so opposite corners cannot overlap. A radius
    // of zero or less gives a plain rectangle.
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    if (radius <= 0) {
        cairo_rectangle(m_cairo, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    // The corners go top-right, bottom-right, bottom-left, top-left in cairo's y-down space, and
    // cairo joins consecutive arcs with straight edges.
    cairo_arc(m_cairo, rect.maxX() - radius, rect.minY() + radius, radius, -quarter, 0);
    cairo_arc(m_cairo, rect.maxX() - radius, rect.maxY() - radius, radius, 0, quarter);
    cairo_arc(m_cairo, rect.minX() + radius, rect.maxY() - radius, radius, quarter, 2 * quarter);
    cairo_arc(m_cairo, rect.minX() + radius, rect.minY() + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(m_cairo);
}

void Canvas::clip(Rect rect, double cornerRadius) {
    roundedRectPath(rect, cornerRadius);
    cairo_clip(m_cairo);
}

void Canvas::beginLayer() {
    // Drawing until endLayer goes into a group. It is then composited once with the given alpha,
    // clamped to 0–1, so overlapping shapes fade as one rather than each on its own.
    cairo_push_group(m_cairo);
}

void Canvas::endLayer(double alpha) {
    cairo_pop_group_to_source(m_cairo);
    cairo_paint_with_alpha(m_cairo, std::clamp(alpha, 0.0, 1.0));
}

void Canvas::fill(Rect rect, Color color, double cornerRadius) {
    if (rect.isEmpty())
        return;
    roundedRectPath(rect, cornerRadius);
    setColor(m_cairo, color);
    cairo_fill(m_cairo);
}

void Canvas::stroke(Rect rect, Color color, double lineWidth, double cornerRadius) {
    if (rect.isEmpty() || lineWidth <= 0)
        return;
    // A stroke is centred on its path. Insetting by half the width keeps the line inside the
    // rectangle, and lowering the radius by the same amount keeps the outer edge on cornerRadius.
    // A width of 2 in {0,0,20,10} gives the path {1,1,18,8}.
    const double half = lineWidth / 2;
    roundedRectPath({rect.x + half, rect.y + half, rect.width - lineWidth, rect.height - lineWidth},
                    std::max(0.0, cornerRadius - half));
    setColor(m_cairo, color);
    cairo_set_line_width(m_cairo, lineWidth);
    cairo_stroke(m_cairo);
}

void Canvas::fillEllipse(Rect rect, Color color) {
    if (rect.isEmpty())
        return;
    Saved saved(*this);
    cairo_new_path(m_cairo);
    cairo_translate(m_cairo, rect.midX(), rect.midY());
    // A unit circle scaled by half the width and half the height becomes the ellipse.
    cairo_scale(m_cairo, rect.width / 2, rect.height / 2);
    cairo_arc(m_cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    setColor(m_cairo, color);
    cairo_fill(m_cairo);
}

void Canvas::strokeEllipse(Rect rect, Color color, double lineWidth) {
    if (rect.isEmpty() || lineWidth <= 0)
        return;
    // The inner block ends before the stroke, so the line width applies under the canvas's own
    // transform rather than the ellipse's uneven scale.
    cairo_new_path(m_cairo);
    {
        Saved saved(*this);
        cairo_translate(m_cairo, rect.midX(), rect.midY());
        // The radii are reduced by half the line width so the stroke stays within the rectangle.
        cairo_scale(m_cairo, (rect.width - lineWidth) / 2, (rect.height - lineWidth) / 2);
        cairo_arc(m_cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    }
    setColor(m_cairo, color);
    cairo_set_line_width(m_cairo, lineWidth);
    cairo_stroke(m_cairo);
}

void Canvas::line(Point from, Point to, Color color, double lineWidth) {
    cairo_new_path(m_cairo);
    cairo_move_to(m_cairo, from.x, from.y);
    cairo_line_to(m_cairo, to.x, to.y);
    setColor(m_cairo, color);
    cairo_set_line_width(m_cairo, lineWidth);
    cairo_stroke(m_cairo);
}

void Canvas::tracePath(const CanvasPath& path) {
    cairo_new_path(m_cairo);
    for (const auto& segment : path.segments()) {
        switch (segment.kind) {
        case CanvasPath::Segment::Kind::Move:
            cairo_move_to(m_cairo, segment.point.x, segment.point.y);
            break;
        case CanvasPath::Segment::Kind::Line:
            cairo_line_to(m_cairo, segment.point.x, segment.point.y);
            break;
        case CanvasPath::Segment::Kind::Arc:
            cairo_arc(m_cairo, segment.point.x, segment.point.y, segment.radius, segment.startAngle,
                      segment.endAngle);
            break;
        case CanvasPath::Segment::Kind::Close:
            cairo_close_path(m_cairo);
            break;
        }
    }
}

void Canvas::fillPath(const CanvasPath& path, Color color, const Shadow* shadow) {
    if (shadow && shadow->opacity > 0) {
        Saved saved(*this);
        cairo_translate(m_cairo, shadow->offset.width, shadow->offset.height);
        // The blur as rings of falling strength around the shape.
        const int rings = std::max(1, static_cast<int>(std::ceil(shadow->radius)));
        Color ring = shadow->color;
        ring.alpha *= shadow->opacity / (rings + 1);
        tracePath(path);
        cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
        setColor(m_cairo, ring);
        for (int i = rings; i >= 1; --i) {
            cairo_set_line_width(m_cairo, 2.0 * i);
            // The preserved path serves every narrower ring and the body fill.
            cairo_stroke_preserve(m_cairo);
        }
        Color body = shadow->color;
        body.alpha *= shadow->opacity;
        setColor(m_cairo, body);
        cairo_fill(m_cairo);
    }
    // The path is traced again here because cairo_fill in the shadow branch consumed it.
    tracePath(path);
    setColor(m_cairo, color);
    cairo_fill(m_cairo);
}

void Canvas::strokePath(const CanvasPath& path, Color color, double lineWidth) {
    tracePath(path);
    setColor(m_cairo, color);
    cairo_set_line_width(m_cairo, lineWidth);
    cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(m_cairo);
}

void Canvas::drawImage(const Image& image, Rect target, double alpha) {
    if (target.isEmpty() || image.pixelWidth() == 0 || image.pixelHeight() == 0)
        return;
    const ImageSurface source(image);
    // An image without cap insets is stretched whole over the target.
    if (!image.isResizable()) {
        drawPiece(m_cairo, source, {0, 0, double(image.pixelWidth()), double(image.pixelHeight())}, target,
                  Fill::Stretch, Fill::Stretch, alpha);
        return;
    }
    // The nine pieces meet on whole pixels of one picture of the target's size in device pixels, painted
    // once: pieces painted one by one would each blend their edge with what lies under it, a seam.
    double deviceWidth = target.width;
    double deviceHeight = target.height;
    // The conversion takes in the canvas scale and any transform, and abs covers a flip. A
    // 100-point target at scale 2 gives 200 pixels, and at least one pixel is kept.
    cairo_user_to_device_distance(m_cairo, &deviceWidth, &deviceHeight);
    const int width = std::max(1, static_cast<int>(std::lround(std::abs(deviceWidth))));
    const int height = std::max(1, static_cast<int>(std::lround(std::abs(deviceHeight))));
    const ImageSurface pieces(width, height);
    {
        cairo_t* cairo = cairo_create(pieces.get());
        // The factors are device pixels per target point, 2 in the example above.
        drawNinePieces(cairo, image, source, width / target.width, height / target.height);
        cairo_destroy(cairo);
    }
    drawPiece(m_cairo, pieces, {0, 0, double(width), double(height)}, target, Fill::Stretch, Fill::Stretch,
              alpha);
}

void Canvas::drawNinePieces(cairo_t* cairo, const Image& image, const ImageSurface& source, double scaleX,
                            double scaleY) {
    const double imageScale = image.scale();
    const EdgeInsets caps = image.capInsets();
    // Caps given in points become source pixels at the image's scale, rounded to whole pixels.
    const auto pixels = [imageScale](double points) { return std::round(points * imageScale); };
    const auto sourceX = sourceSplits(image.pixelWidth(), pixels(caps.left), pixels(caps.right));
    const auto sourceY = sourceSplits(image.pixelHeight(), pixels(caps.top), pixels(caps.bottom));
    // Caps keep their size in points (shrinking together where they do not fit), on whole pixels.
    const int width = cairo_image_surface_get_width(cairo_get_target(cairo));
    const int height = cairo_image_surface_get_height(cairo_get_target(cairo));
    // Source cap pixels are turned back into points and then into target pixels. At image scale 2,
    // a 20-pixel left cap is 10 points, which is 30 pixels when scaleX is 3.
    const auto targetX =
        pixelSplits(width, sourceX[1] / imageScale * scaleX, (sourceX[3] - sourceX[2]) / imageScale * scaleX);
    const auto targetY = pixelSplits(height, sourceY[1] / imageScale * scaleY,
                                     (sourceY[3] - sourceY[2]) / imageScale * scaleY);
    const Fill middle = image.resizingMode() == ResizingMode::Tile ? Fill::Tile : Fill::Stretch;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect from{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                            sourceY[row + 1] - sourceY[row]};
            const Rect to{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                          targetY[row + 1] - targetY[row]};
            // The middle column and row fill across the way they grow; caps are only scaled.
            const Fill across = column == 1 ? middle : Fill::Stretch;
            const Fill down = row == 1 ? middle : Fill::Stretch;
            // The tile factor is source pixels per target pixel, so tiles keep the image's natural
            // size instead of being stretched to the piece.
            drawPiece(cairo, source, from, to, across, down, 1, {imageScale / scaleX, imageScale / scaleY});
        }
}

void Canvas::drawPiece(cairo_t* cairo, const ImageSurface& source, Rect sourcePixels, Rect target,
                       Fill across, Fill down, double alpha, Size tilePixelsPerUnit) {
    if (sourcePixels.isEmpty() || target.isEmpty())
        return;
    // A copy of the piece alone, so that its edges repeat themselves rather than its neighbours.
    ImageSurface part(static_cast<int>(sourcePixels.width), static_cast<int>(sourcePixels.height));
    cairo_t* copy = cairo_create(part.get());
    cairo_set_source_surface(copy, source.get(), -sourcePixels.x, -sourcePixels.y);
    // SOURCE copies the pixels exactly, transparency included, instead of blending them onto the
    // empty surface.
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part.get());
    cairo_matrix_t matrix;
    // The pattern matrix maps target coordinates to piece pixels: first subtracting the target's
    // origin, then scaling. A 10-pixel piece stretched over 40 units gets 0.25, so each source
    // pixel covers four units.
    cairo_matrix_init_scale(
        &matrix, across == Fill::Tile ? tilePixelsPerUnit.width : sourcePixels.width / target.width,
        down == Fill::Tile ? tilePixelsPerUnit.height : sourcePixels.height / target.height);
    cairo_matrix_translate(&matrix, -target.x, -target.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    const bool tiles = across == Fill::Tile || down == Fill::Tile;
    // PAD repeats the piece's edge pixels, so filtering at the border does not fade toward
    // transparency. REPEAT lays the piece out as tiles.
    cairo_pattern_set_extend(pattern, tiles ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);

    cairo_save(cairo);
    cairo_new_path(cairo);
    // The clip confines the padded or repeated pattern to the target.
    cairo_rectangle(cairo, target.x, target.y, target.width, target.height);
    cairo_clip(cairo);
    cairo_set_source(cairo, pattern);
    cairo_paint_with_alpha(cairo, alpha);
    cairo_restore(cairo);
    cairo_pattern_destroy(pattern);
}

void Canvas::drawText(const std::string& text, const TextStyle& style, Color color, Rect box,
                      TextPlacement placement) {
    // Empty text or an empty box draws nothing.
    if (text.empty() || box.isEmpty())
        return;
    Saved saved(*this);
    // The Pango context comes from this cairo context, so the layout uses its transform. The inner
    // block destroys the layout before the context is released.
    PangoContext* context = pango_cairo_create_context(m_cairo);
    TextLayout::prepare(context);
    {
        TextLayout layout(context, text, style, box.size());
        // Top placement asks originIn for the top of the box; any other placement asks for its
        // other position.
        const Point origin = layout.originIn(box.size(), placement == TextPlacement::Top);
        cairo_new_path(m_cairo);
        // The box clips the text, so lines that overflow it are cut off rather than drawn outside.
        cairo_rectangle(m_cairo, box.x, box.y, box.width, box.height);
        cairo_clip(m_cairo);
        cairo_move_to(m_cairo, box.x + origin.x, box.y + origin.y);
        setColor(m_cairo, color);
        pango_cairo_show_layout(m_cairo, layout.get());
    }
    g_object_unref(context);
}

} // namespace kit
