/*
 * Builds views for callers. Every builder picks its frame with ScreenSize::fitting from the
 * 3.5-inch and 4-inch rectangles, configures the view, adds it to the given parent and returns it,
 * so the caller and the parent both hold it. Buttons and image views load bundle images through
 * bundleImage, which skips the lookup for an empty name. Kind 2 buttons size their image area with
 * halfSizeInsets. Labels share their font and colour handling with ChangeLable. Web images are
 * started only after the image view has its tag and is in the hierarchy.
 */
#include "common/FuncPublic.h"
#include "common/ScreenSize.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "platform/ImageViewWebImage.h"

namespace {

constexpr const char* kDefaultFontName = "Thonburi";

// Kind 2 buttons draw their image at half its size, or at a quarter when half would not leave it
// smaller than the button, centred by the image insets.
kit::EdgeInsets halfSizeInsets(kit::Size button, kit::Size image) {
    // Example: a 60×60 button with a 100-tall image takes 0.5, since 60 > 50, giving vertical
    // (60−50)/2 = 5. With a 200-tall image it takes 0.25, since 60 ≤ 100, and vertical is again 5.
    // Only the height chooses the scale.
    const double scale = button.height > image.height * 0.5 ? 0.5 : 0.25;
    const double vertical = (button.height - image.height * scale) / 2;
    const double horizontal = (button.width - image.width * scale) / 2;
    return {vertical, horizontal, vertical, horizontal};
}

kit::ImagePtr bundleImage(const std::string& name, const std::string& type) {
    // An empty name gives nullptr without searching the bundle, so that state simply gets no
    // image.
    return name.empty() ? nullptr : FuncPublic::CreatedImageFromFile(name, type);
}

} // namespace

std::shared_ptr<kit::Label> FuncPublic::InstanceLabel(const std::string& text, kit::Rect rect,
                                                      kit::Rect rect5, const std::string& fontName,
                                                      double red, double green, double blue, double fontSize,
                                                      kit::View& target, int /*lines*/, int tag,
                                                      int alignment) {
    auto label = std::make_shared<kit::Label>(ScreenSize::fitting(rect, rect5), text);
    // Any alignment other than 1, 2 or 3 leaves the label's default alignment.
    switch (alignment) {
    case 1:
        label->setTextAlignment(kit::TextAlignment::Center);
        break;
    case 2:
        label->setTextAlignment(kit::TextAlignment::Left);
        break;
    case 3:
        label->setTextAlignment(kit::TextAlignment::Right);
        break;
    default:
        break;
    }
    label->setBackgroundColor(kit::Color::clear());
    // Zero lines means no line limit. The caller's lines argument is ignored.
    label->setNumberOfLines(0);
    ChangeLable(*label, fontName, red, green, blue, fontSize);
    label->setTag(tag);
    target.addSubview(label);
    return label;
}

void FuncPublic::ChangeLable(kit::Label& label, const std::string& fontName, double red, double green,
                             double blue, double fontSize) {
    label.setFont(kit::Font::named(fontName.empty() ? kDefaultFontName : fontName, fontSize));
    // Each channel is divided by 255 into the 0–1 range, so 83 becomes about 0.325. Alpha is
    // always 1.
    label.setTextColor({red / 255, green / 255, blue / 255, 1});
}

std::shared_ptr<kit::Button>
FuncPublic::InstanceButton(const std::string& fileName, const std::string& type, const std::string& fileName2,
                           const std::string& type2, kit::Rect rect, kit::Rect rect5, kit::View& addView,
                           std::function<void(kit::Control&)> action, int kind, int tag) {
    auto button = std::make_shared<kit::Button>(ScreenSize::fitting(rect, rect5), kit::Button::Type::Custom);
    // Buttons of other kinds still get the action and the tag below, but no images.
    if (kind == 1 || kind == 2) {
        const kit::ImagePtr normal = bundleImage(fileName, type);
        const kit::ImagePtr highlighted = bundleImage(fileName2, type2);
        if (kind == 1) {
            if (normal)
                button->setBackgroundImage(normal, kit::ControlState::Normal);
            if (highlighted)
                button->setBackgroundImage(highlighted, kit::ControlState::Highlighted);
        } else {
            // The insets come from the normal image alone and also apply to the highlighted image.
            // Without a normal image the size is zero, which gives scale 0.5 and vertical = height
            // / 2, so the insets cover the whole button. The frame used here was set in the
            // constructor.
            button->setImageEdgeInsets(
                halfSizeInsets(button->frame().size(), normal ? normal->size() : kit::Size{}));
            if (normal)
                button->setImage(normal, kit::ControlState::Normal);
            if (highlighted)
                button->setImage(highlighted, kit::ControlState::Highlighted);
        }
    }
    // An empty action adds no target, so the button then responds to nothing.
    if (action)
        button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
    button->setTag(tag);
    addView.addSubview(button);
    return button;
}

std::shared_ptr<kit::ImageView> FuncPublic::InstanceImageView(const std::string& fileName,
                                                              const std::string& fileName5,
                                                              const std::string& type, kit::Rect rect,
                                                              kit::Rect rect5, kit::View& target, int tag) {
    // Example: on a 4-inch screen with fileName5 "", the image of fileName is used instead. If
    // both names are empty, bundleImage returns nullptr and the view shows no image.
    const std::string& fitting = ScreenSize::isFourInch() ? fileName5 : fileName;
    const std::string& other = ScreenSize::isFourInch() ? fileName : fileName5;
    auto view = std::make_shared<kit::ImageView>(ScreenSize::fitting(rect, rect5));
    view->setImage(bundleImage(fitting.empty() ? other : fitting, type));
    view->setTag(tag);
    target.addSubview(view);
    return view;
}

std::shared_ptr<kit::ImageView>
FuncPublic::InstanceImageViewFromUrl(const std::string& url, kit::Rect rect, kit::Rect rect5,
                                     kit::View& target, int tag, std::shared_ptr<const kit::Image> place) {
    auto view = std::make_shared<kit::ImageView>(ScreenSize::fitting(rect, rect5));
    view->setTag(tag);
    // The view is tagged and in the hierarchy before the web load starts.
    target.addSubview(view);
    platform::ImageViewWebImage::setImageWithURL(view, url, std::move(place));
    return view;
}

std::shared_ptr<kit::ImageView> FuncPublic::InstanceImageViewFromUrl(const std::string& url, kit::Rect rect,
                                                                     kit::Rect rect5, kit::View& target,
                                                                     int tag) {
    // Without a placeholder, the view stays empty until the web image arrives.
    return InstanceImageViewFromUrl(url, rect, rect5, target, tag, nullptr);
}
