#pragma once

#include "kit/ContentMode.h"
#include "kit/Geometry.h"

namespace kit {

class Button;
class Canvas;
class Image;
class ImageView;
class ViewPainters;

// The kit's own kinds, by group; ViewPainters registers them in this order (bases first).
void addContentPainters(ViewPainters& painters);   // Label, ImageView, ActivityIndicator
void addControlPainters(ViewPainters& painters);   // Button, Switch, Slider, SegmentedControl
void addTextInputPainters(ViewPainters& painters); // TextField, TextView
void addListPainters(ViewPainters& painters);      // TableViewCell
void addBarPainters(ViewPainters& painters);       // NavigationBar, Toolbar
void addWheelPainters(ViewPainters& painters);     // PickerView, DatePicker
void addKeyboardPainters(ViewPainters& painters);  // KeyboardView

// The pictures views draw themselves, as their painters draw them, in the view's coordinates: an image
// where an image view places its own (its image, or a frame of its animation); a button's background and
// image (shaded while highlighted, faded while disabled), not its title.
void drawInImageView(const ImageView& view, const Image& image, Canvas& canvas);
void paintButtonPictures(const Button& button, Canvas& canvas);

// Where an image of that size goes in box under the content mode.
Rect placeImage(Size image, Rect box, ContentMode mode);

// The framework's default tint (system buttons, switches, sliders, segments).
Color defaultTintColor();

} // namespace kit
