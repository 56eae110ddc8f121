#pragma once

#include "kit/Image.h"
#include "kit/View.h"
#include "kit/ViewPainters.h"

#include <filesystem>
#include <vector>

namespace kit {

class Canvas;
class ImageSurface;

// Draws a view tree into an image, as a person would see it: hidden and transparent views are
// skipped, alpha composites a view with its subtree, clipping views clip their subviews (to their
// rounded corners too), and each kind's content comes from its painter. Lays the tree out first.
class Renderer {
public:
    // The runtime's painters.
    explicit Renderer(double scale = 2);
    Renderer(double scale, const ViewPainters& painters);

    // The view and its subtree at the size of its bounds, its top left at the image's origin; then each
    // overlay (a view outside the tree, such as the keyboard) at its frame in the view's coordinates.
    ImagePtr render(View& view, const std::vector<ViewPtr>& overlays = {}) const;
    // Draws as render() does into a surface of the view's size at this scale, clearing it first.
    void renderInto(ImageSurface& surface, View& view, const std::vector<ViewPtr>& overlays = {}) const;
    double scale() const { return m_scale; }
    // Renders and writes a PNG, replacing the file atomically: a reader never sees a partly written
    // image, and a failed write leaves the earlier file. Throws std::runtime_error naming the file when
    // it cannot be written.
    void writePng(View& view, const std::filesystem::path& path,
                  const std::vector<ViewPtr>& overlays = {}) const;

private:
    void draw(const View& view, Canvas& canvas) const;
    void drawSubviews(const View& view, Canvas& canvas) const;
    // Paints the view's content, or a placeholder over its box when the painter fails.
    void paintOrMark(const ViewPainters::Paint& paint, const View& view, Canvas& canvas, Rect box) const;

    double m_scale;
    const ViewPainters& m_painters;
};

} // namespace kit
