/*
 * Paints buttons, switches, sliders and segmented controls in each view's own bounds and registers
 * those painters by view type. A button's background and foreground images go through
 * paintButtonPictures, which is also exported, and each picture passes through drawButtonImage,
 * which darkens it when highlighted or fades it when disabled. Switch and slider share drawKnob
 * for their round thumb.
 */
#include "kit/Button.h"
#include "kit/Canvas.h"
#include "kit/Image.h"
#include "kit/KitPainters.h"
#include "kit/SegmentedControl.h"
#include "kit/Slider.h"
#include "kit/Switch.h"
#include "kit/ViewPainters.h"

#include <algorithm>

namespace kit {

namespace {

// How much a highlighted button darkens its image, and how far a disabled control fades.
constexpr double kHighlightShade = 0.3;
constexpr double kDisabledAlpha = 0.5;

const Color kOffTrack = Color::rgb(229, 229, 229);
const Color kSwitchOn = Color::rgb(76, 217, 100);
const Color kKnobEdge = Color::gray(0, 0.15);

TextAlignment titleAlignment(ContentHorizontalAlignment alignment) {
    switch (alignment) {
    case ContentHorizontalAlignment::Left:
        return TextAlignment::Left;
    case ContentHorizontalAlignment::Right:
        return TextAlignment::Right;
    default:
        return TextAlignment::Center;
    }
}

void drawButtonImage(const Button& button, Canvas& canvas, const Image& image, Rect target) {
    // The image is drawn into a layer and the dark fill uses the ATOP operator, so it shades only
    // where the image has pixels, not its transparent parts; the layer is then composited at full
    // alpha.
    if (button.isHighlighted() && button.adjustsImageWhenHighlighted()) {
        canvas.beginLayer();
        canvas.drawImage(image, target);
        cairo_set_operator(canvas.cairo(), CAIRO_OPERATOR_ATOP);
        canvas.fill(target, Color::gray(0, kHighlightShade));
        canvas.endLayer(1);
        return;
    }
    const bool faded = !button.isEnabled() && button.adjustsImageWhenDisabled();
    canvas.drawImage(image, target, faded ? kDisabledAlpha : 1);
}

void paintButton(const Button& button, Canvas& canvas) {
    paintButtonPictures(button, canvas);
    const Label& label = button.titleLabel();
    const TextStyle style{label.font(), titleAlignment(button.contentHorizontalAlignment()),
                          label.lineBreakMode(), label.numberOfLines()};
    canvas.drawText(button.currentTitle(), style, button.currentTitleColor(), button.titleRect());
}

void drawKnob(Canvas& canvas, Point centre, double radius) {
    const Rect knob{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
    // A copy one point lower in the edge colour shows under the white knob as a soft bottom edge.
    canvas.fillEllipse(knob.offsetBy(0, 1), kKnobEdge);
    canvas.fillEllipse(knob, Color::white());
    canvas.strokeEllipse(knob, kKnobEdge, 0.5);
}

void paintSwitch(const Switch& control, Canvas& canvas) {
    const Rect track{0, 0, Switch::kSize.width, Switch::kSize.height};
    const double radius = track.height / 2;
    if (control.isOn()) {
        canvas.fill(track, control.onTintColor().value_or(kSwitchOn), radius);
    } else {
        canvas.fill(track, Color::white(), radius);
        canvas.stroke(track, kOffTrack, 1.5, radius);
    }
    // Making the knob 1.5 points smaller than the track's half height leaves a rim of track around
    // it; its centre sits one track radius in from whichever end matches the switch's state.
    const double knobRadius = radius - 1.5;
    const double x = control.isOn() ? track.maxX() - radius : track.minX() + radius;
    drawKnob(canvas, {x, track.midY()}, knobRadius);
}

void paintSlider(const Slider& slider, Canvas& canvas) {
    constexpr double knobRadius = Slider::kThumbRadius;
    const Rect box{0, 0, slider.bounds().width, slider.bounds().height};
    const auto [x, y] = slider.thumbCenter(slider.value());
    // A 2-point track centred on the thumb's y and inset 2 points from each side is drawn grey,
    // then tinted from the left inset up to the thumb: for a 200-wide slider with the thumb at x
    // 100, grey spans 2 to 198 and tint 2 to 100.
    canvas.fill({box.minX() + 2, y - 1, box.width - 4, 2}, Color::rgb(183, 183, 183), 1);
    canvas.fill({box.minX() + 2, y - 1, x - box.minX() - 2, 2}, defaultTintColor(), 1);
    drawKnob(canvas, {x, y}, knobRadius);
}

void paintSegmentedControl(const SegmentedControl& control, Canvas& canvas) {
    const Color tint = control.tintColor().value_or(defaultTintColor());
    // The selected title is cut out of the tint; on a light tint (white in a coloured bar) white would
    // vanish.
    const bool lightTint = tint.red * 0.299 + tint.green * 0.587 + tint.blue * 0.114 > 0.8;
    const Color selectedTitle = lightTint ? defaultTintColor() : Color::white();
    const Rect box{0, 0, control.bounds().width, control.bounds().height};
    constexpr double radius = 4;
    const double fontSize = control.style() == SegmentedControl::Style::Bar ? 13 : 15;
    const TextStyle style{Font::systemFont(fontSize), TextAlignment::Center, LineBreakMode::TruncateTail, 1};
    // Clipping to the rounded box inside Saved rounds the outer corners of the first and last
    // selected fills; the clip lasts until the function returns, after the border is stroked.
    Canvas::Saved saved(canvas);
    canvas.clip(box, radius);
    for (int index = 0; index < control.numberOfSegments(); ++index) {
        const Rect segment = control.segmentRect(index);
        const bool selected = index == control.selectedSegmentIndex();
        if (selected)
            canvas.fill(segment, tint);
        // Every segment but the first gets a one-point divider at its left edge.
        if (index > 0)
            canvas.line({segment.minX(), segment.minY()}, {segment.minX(), segment.maxY()}, tint, 1);
        canvas.drawText(control.titleForSegment(index), style, selected ? selectedTitle : tint, segment);
    }
    canvas.stroke(box, tint, 1, radius);
}

} // namespace

void paintButtonPictures(const Button& button, Canvas& canvas) {
    const Rect box{0, 0, button.bounds().width, button.bounds().height};
    if (const auto background = button.currentBackgroundImage())
        drawButtonImage(button, canvas, *background, box);
    if (const auto image = button.currentImage())
        drawButtonImage(button, canvas, *image, button.imageRect());
}

void addControlPainters(ViewPainters& painters) {
    painters.add<Button>(paintButton);
    painters.add<Switch>(paintSwitch);
    painters.add<Slider>(paintSlider);
    painters.add<SegmentedControl>(paintSegmentedControl);
}

} // namespace kit
