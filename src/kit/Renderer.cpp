/*
 * Draws a view tree onto a pixel surface. render() sizes a surface from the view's bounds times
 * the scale and hands it to renderInto(), which lays the tree out, clears the surface and
 * positions the canvas. draw() then recurses through the tree, wrapping each view's shadow, clip,
 * background, painted content, subviews and border in saved canvas states so that one view's
 * transforms and clips do not reach its siblings. A painter that throws costs only its own view,
 * drawn as a grey box.
 */
#include "kit/Renderer.h"

#include "kit/Canvas.h"
#include "kit/ImageSurface.h"
#include "kit/Log.h"
#include "kit/SnapshotWriter.h"
#include "kit/View.h"
#include "kit/ViewPainters.h"

#include <cmath>
#include <stdexcept>

namespace kit {

namespace {

// Below this alpha a view is not drawn, as the framework does not hit-test or show it.
constexpr double kInvisibleAlpha = 0.01;
// What stands for a view that cannot be drawn.
const Color kPlaceholderColor = Color::rgb(224, 224, 224);

} // namespace

Renderer::Renderer(double scale) : Renderer(scale, ViewPainters::shared()) {
}

// A scale of zero or below would give empty or negative surface sizes, so it is refused at
// construction.
Renderer::Renderer(double scale, const ViewPainters& painters) : m_scale(scale), m_painters(painters) {
    if (scale <= 0)
        throw std::invalid_argument("Renderer: the scale must be positive");
}

ImagePtr Renderer::render(View& view, const std::vector<ViewPtr>& overlays) const {
    view.layoutIfNeeded();
    const Size size = view.bounds().size();
    // Rounded up so that no partial pixel is lost: a view 10.3 points wide at scale 2 gets 21
    // pixels (20.6 rounded up).
    ImageSurface surface(static_cast<int>(std::ceil(size.width * m_scale)),
                         static_cast<int>(std::ceil(size.height * m_scale)));
    renderInto(surface, view, overlays);
    return surface.toImage(m_scale);
}

void Renderer::renderInto(ImageSurface& surface, View& view, const std::vector<ViewPtr>& overlays) const {
    view.layoutIfNeeded();
    surface.clear();
    Canvas canvas(surface, m_scale);
    // Cancels the root's frame origin, which draw() applies again, so the root's top left lands at
    // the image's origin.
    canvas.translate(-view.frame().x, -view.frame().y);
    draw(view, canvas);
    // Swaps the frame offset for the bounds offset, so each overlay's frame is placed in the
    // view's coordinates, exactly as its subviews are placed by drawSubviews().
    canvas.translate(view.frame().x - view.bounds().x, view.frame().y - view.bounds().y);
    for (const auto& overlay : overlays) {
        overlay->layoutIfNeeded();
        draw(*overlay, canvas);
    }
}

void Renderer::writePng(View& view, const std::filesystem::path& path,
                        const std::vector<ViewPtr>& overlays) const {
    SnapshotWriter(m_scale, m_painters).write(view, path, overlays);
}

void Renderer::draw(const View& view, Canvas& canvas) const {
    if (view.isHidden() || view.alpha() < kInvisibleAlpha)
        return;
    // Restored on return: this view's translation, transform and clip end with it.
    Canvas::Saved saved(canvas);
    const Rect frame = view.frame();
    canvas.translate(frame.x, frame.y);
    const Rect box{0, 0, frame.width, frame.height};
    if (!view.transform().isIdentity())
        canvas.transform(view.transform(), {box.midX(), box.midY()});
    const double radius = view.cornerRadius();
    // A partly transparent view is drawn into a layer and composited once, so its overlapping
    // subviews do not show through one another.
    const bool layered = view.alpha() < 1;
    if (layered)
        canvas.beginLayer();

    const Shadow& shadow = view.shadow();
    // Only a view with a background casts a shadow: its box, offset and filled with the shadow
    // colour at alpha times opacity (alpha 0.5 with opacity 0.4 gives 0.2).
    if (shadow.opacity > 0 && view.backgroundColor()) {
        Color color = shadow.color;
        color.alpha *= shadow.opacity;
        canvas.fill(box.offsetBy(shadow.offset.width, shadow.offset.height), color, radius);
    }
    {
        // This clip covers the background, content and subviews but not the shadow drawn before it
        // or the border stroked after it.
        Canvas::Saved clipped(canvas);
        if (view.clipsToBounds())
            canvas.clip(box, radius);
        if (view.backgroundColor())
            canvas.fill(box, *view.backgroundColor(), radius);
        if (const auto* paint = m_painters.find(view))
            paintOrMark(*paint, view, canvas, box);
        drawSubviews(view, canvas);
    }
    canvas.stroke(box, view.borderColor(), view.borderWidth(), radius);

    if (layered)
        canvas.endLayer(view.alpha());
}

void Renderer::paintOrMark(const ViewPainters::Paint& paint, const View& view, Canvas& canvas,
                           Rect box) const {
    // One view's content (a picture no surface can hold) must not end the drawing of every other view.
    try {
        // Undoes whatever the painter changed on the canvas, even when it throws partway.
        Canvas::Saved saved(canvas);
        paint(view, canvas);
    } catch (const std::exception& error) {
        log("Renderer: cannot draw the " + view.kindName() + " tagged " + std::to_string(view.tag()) + ": " +
            error.what());
        canvas.fill(box, kPlaceholderColor);
    }
}

void Renderer::drawSubviews(const View& view, Canvas& canvas) const {
    Canvas::Saved saved(canvas);
    // Subviews are placed relative to the bounds origin, which is how a scroll offset moves them.
    canvas.translate(-view.bounds().x, -view.bounds().y);
    for (const auto& subview : view.subviews())
        draw(*subview, canvas);
}

} // namespace kit
