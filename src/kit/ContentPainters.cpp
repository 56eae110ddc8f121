/*
 * Paints labels, image views and activity indicators in each view's own bounds, and registers
 * those painters with a ViewPainters by view type. Image views and the exported drawInImageView
 * share placeImage, which turns a content mode into the rectangle the image is drawn in.
 */
#include "kit/ActivityIndicator.h"
#include "kit/Canvas.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/KitPainters.h"
#include "kit/Label.h"
#include "kit/ViewPainters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr int kSpinnerSpokes = 12;

Rect boundsBox(const View& view) {
    return {0, 0, view.bounds().width, view.bounds().height};
}

void paintLabel(const Label& label, Canvas& canvas) {
    const TextStyle style{label.font(), label.textAlignment(), label.lineBreakMode(), label.numberOfLines(),
                          label.keptTail()};
    const Rect box = boundsBox(label);
    // The shadow copy goes first, shifted by the shadow offset, so the real text is drawn over it.
    if (label.shadowColor())
        canvas.drawText(label.text(), style, *label.shadowColor(),
                        box.offsetBy(label.shadowOffset().width, label.shadowOffset().height));
    canvas.drawText(label.text(), style, label.textColor(), box);
}

void paintImageView(const ImageView& view, Canvas& canvas) {
    if (view.image())
        drawInImageView(view, *view.image(), canvas);
}

// Spokes around the centre, fading clockwise as a still frame of the spin.
void paintActivityIndicator(const ActivityIndicator& indicator, Canvas& canvas) {
    const Rect box = boundsBox(indicator);
    const bool large = indicator.style() == ActivityIndicator::Style::WhiteLarge;
    const Color base = indicator.color().value_or(
        indicator.style() == ActivityIndicator::Style::Gray ? Color::gray(0.5) : Color::white());
    // The width is capped at 37 points for the large style and 20 otherwise, and never exceeds the
    // bounds: a large indicator in a 30×50 box gets radius 15.
    const double radius = std::min({box.width, box.height, large ? 37.0 : 20.0}) / 2;
    const double width = large ? 4 : 2;
    for (int spoke = 0; spoke < kSpinnerSpokes; ++spoke) {
        const double angle = 2 * std::numbers::pi * spoke / kSpinnerSpokes;
        Color color = base;
        // Alpha scales from 0.25 at spoke 0 to 1 at spoke 11; with y pointing down, rising angles
        // run clockwise from the right.
        color.alpha *= 0.25 + 0.75 * spoke / (kSpinnerSpokes - 1);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // Each spoke runs from 45% of the radius out to half a line width short of it.
        canvas.line({box.midX() + c * radius * 0.45, box.midY() + s * radius * 0.45},
                    {box.midX() + c * (radius - width / 2), box.midY() + s * (radius - width / 2)}, color,
                    width);
    }
}

} // namespace

void drawInImageView(const ImageView& view, const Image& image, Canvas& canvas) {
    canvas.drawImage(image, placeImage(image.size(), boundsBox(view), view.contentMode()));
}

Rect placeImage(Size image, Rect box, ContentMode mode) {
    // A zero or negative image size would divide by zero below, so the box is used as is.
    if (mode == ContentMode::ScaleToFill || image.width <= 0 || image.height <= 0)
        return box;
    // Center keeps scale 1. Example, a 100×50 image in a 200×200 box: fit scales by 2 to 200×100
    // at (0, 50); fill scales by 4 to 400×200 at (-100, 0), overflowing the box; Center gives
    // 100×50 at (50, 75).
    double scale = 1;
    if (mode == ContentMode::ScaleAspectFit)
        scale = std::min(box.width / image.width, box.height / image.height);
    else if (mode == ContentMode::ScaleAspectFill)
        scale = std::max(box.width / image.width, box.height / image.height);
    const double width = image.width * scale;
    const double height = image.height * scale;
    return {box.midX() - width / 2, box.midY() - height / 2, width, height};
}

Color defaultTintColor() {
    return Color::rgb(0, 122, 255);
}

void addContentPainters(ViewPainters& painters) {
    painters.add<Label>(paintLabel);
    painters.add<ImageView>(paintImageView);
    painters.add<ActivityIndicator>(paintActivityIndicator);
}

} // namespace kit
