/*
 * Keeps a button's per-state titles, title colours, images and background images, and places its
 * image and title. The title, title-colour and image setters, the constructor and stateDidChange
 * all call showCurrentContent. That copies the present state's title, colour and image into the
 * title label and image view, so those two follow state(). Background images are only read when
 * asked for. Layout works in the bounds: contentRect removes the content insets, imageRect places
 * the image inside that, and titleRect takes what lies to the right of the image.
 */
#include "kit/Button.h"

#include "kit/Image.h"

#include <algorithm>

namespace kit {

namespace {

const Color kSystemTint = Color::rgb(0, 122, 255);
const Color kSystemDisabled = Color::gray(0.56);

// Places a box of the given size inside an area by the control's content alignment.
Rect place(Size size, const Rect& area, ContentHorizontalAlignment horizontal,
           ContentVerticalAlignment vertical) {
    // The box is first clipped to the area and put at its top-left corner, which is what Left and
    // Top keep. A 30×20 image centred in {0,0,100,44} gets x = 50 − 15 = 35 and y = 22 − 10 = 12.
    Rect rect{area.x, area.y, std::min(size.width, area.width), std::min(size.height, area.height)};
    switch (horizontal) {
    case ContentHorizontalAlignment::Center:
        rect.x = area.midX() - rect.width / 2;
        break;
    case ContentHorizontalAlignment::Right:
        rect.x = area.maxX() - rect.width;
        break;
    // Fill ignores the given width and spans the whole area.
    case ContentHorizontalAlignment::Fill:
        rect.width = area.width;
        break;
    case ContentHorizontalAlignment::Left:
        break;
    }
    switch (vertical) {
    case ContentVerticalAlignment::Center:
        rect.y = area.midY() - rect.height / 2;
        break;
    case ContentVerticalAlignment::Bottom:
        rect.y = area.maxY() - rect.height;
        break;
    case ContentVerticalAlignment::Fill:
        rect.height = area.height;
        break;
    case ContentVerticalAlignment::Top:
        break;
    }
    return rect;
}

} // namespace

// Delegates so that both constructors share one setup.
Button::Button(Type type) : Button(Rect{}, type) {
}

Button::Button(Rect frame, Type type)
    : Control(frame), m_type(type), m_titleLabel(std::make_shared<Label>()),
      m_imageView(std::make_shared<ImageView>()) {
    // The label and image view are styled before showCurrentContent fills them, so a new button
    // already shows its Normal-state content.
    m_titleLabel->setFont(Font::systemFont(15));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_imageView->setContentMode(ContentMode::Center);
    showCurrentContent();
}

void Button::setTitle(std::string title, ControlState state) {
    m_titles.set(state, std::move(title));
    showCurrentContent();
}

std::string Button::title(ControlState state) const {
    const auto* title = m_titles.find(state);
    // A state with no stored title reads as an empty string.
    return title ? *title : std::string();
}

void Button::setTitleColor(Color color, ControlState state) {
    m_titleColors.set(state, color);
    showCurrentContent();
}

Color Button::titleColor(ControlState state) const {
    if (const auto* color = m_titleColors.find(state))
        return *color;
    return defaultTitleColor(state);
}

Color Button::defaultTitleColor(ControlState state) const {
    if (m_type == Type::Custom)
        return Color::white();
    // State is a bit mask, so any state that includes Disabled gets the grey and every other state
    // gets the tint. Custom buttons are white in every state.
    return (static_cast<unsigned>(state) & static_cast<unsigned>(ControlState::Disabled)) ? kSystemDisabled
                                                                                          : kSystemTint;
}

void Button::setImage(std::shared_ptr<const Image> image, ControlState state) {
    // A null image is passed as nullopt rather than as a null pointer.
    m_images.set(state, image ? std::optional(std::move(image)) : std::nullopt);
    showCurrentContent();
}

std::shared_ptr<const Image> Button::image(ControlState state) const {
    const auto* image = m_images.find(state);
    return image ? *image : nullptr;
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, ControlState state) {
    // Unlike the other content setters, this does not refresh the label or image view, since
    // neither shows the background.
    m_backgroundImages.set(state, image ? std::optional(std::move(image)) : std::nullopt);
}

std::shared_ptr<const Image> Button::backgroundImage(ControlState state) const {
    const auto* image = m_backgroundImages.find(state);
    return image ? *image : nullptr;
}

void Button::stateDidChange() {
    // Control's hook for a change of state(). The shown title, colour and image are brought in
    // line with the new state.
    showCurrentContent();
}

void Button::showCurrentContent() {
    m_titleLabel->setText(currentTitle());
    m_titleLabel->setTextColor(currentTitleColor());
    m_imageView->setImage(currentImage());
}

Rect Button::contentRect() const {
    return m_contentInsets.inset({0, 0, bounds().width, bounds().height});
}

Rect Button::imageRect() const {
    const auto image = currentImage();
    const Rect area = m_imageInsets.inset(contentRect());
    // With no image, a zero-size rectangle at the area's centre is returned, and titleRect then
    // skips the image altogether.
    if (!image)
        return {area.midX(), area.midY(), 0, 0};
    // With a title, the image is pinned to the left so the title can follow it. Alone, it honours
    // the control's horizontal alignment.
    const auto horizontal =
        currentTitle().empty() ? contentHorizontalAlignment() : ContentHorizontalAlignment::Left;
    return place(image->size(), area, horizontal, contentVerticalAlignment());
}

Rect Button::titleRect() const {
    Rect area = m_titleInsets.inset(contentRect());
    if (currentImage()) {
        const Rect image = imageRect();
        // The title starts past the image's right edge and its right inset. With area.x 8, image
        // maxX 38 and right inset 4, used is 34: the title starts at 42 and its width shrinks by
        // 34, never below zero.
        const double used = std::max(0.0, image.maxX() + m_imageInsets.right - area.x);
        area.x += used;
        area.width = std::max(0.0, area.width - used);
    }
    return area;
}

void Button::describeDetails(std::vector<std::string>& details) const {
    // Order of the line: View's details, then the title and images, then Control's own details.
    View::describeDetails(details);
    if (const auto title = currentTitle(); !title.empty())
        details.push_back(quoted(title));
    if (const auto image = currentImage())
        details.push_back(image->name().empty() ? "image" : "image @" + image->name());
    if (const auto background = currentBackgroundImage())
        details.push_back(background->name().empty() ? "background" : "background @" + background->name());
    Control::describeDetails(details);
}

} // namespace kit
