/*
 * Builds the bottom tab bar. The bar gets a light background and a one-point separator image along
 * its top. Each of the kTabCount tabs gets a button and a title label, in equal slices of the main
 * screen's width. The highlighted tab comes from FuncPublic's CurrentShowNavigationIndex_, which
 * is read only here in viewDidLoad, so this bar keeps the highlight it was built with. Each
 * button's touch-down reaches PressChange through a weak reference, and PressChange turns the
 * button's tag into either a "GotoRoot" notification or FuncPublic::TransitionView.
 */
#include "common/DownVC.h"

#include "common/FuncPublic.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Runtime.h"

namespace {

struct TabLook {
    const char* title;
    const char* image;
    const char* selectedImage;
};

constexpr TabLook kTabs[DownVC::kTabCount] = {
    {"联系", "icon_chat.png", "icon_chat_press.png"},
    {"定位", "icon_position.png", "icon_position_press.png"},
    {"设置", "icon_set.png", "icon_set_press.png"},
};

const kit::Color kSelectedTitle = kit::Color::rgb(0, 201, 236);
const kit::Color kTitle = kit::Color::rgb(83, 83, 83);

// The image drawn at half its size, 5 points above the middle of the button.
kit::EdgeInsets halfSizeInsets(kit::Size image, double buttonWidth) {
    // Worked example: a 40×40 image in a 106.67-wide button of height 50 gives vertical (50−20)/2
    // = 15 and horizontal (106.67−20)/2 ≈ 43.33. The insets are then 10, 43.33, 20, 43.33, which
    // leaves a 20×20 area shifted 5 points up.
    const double vertical = (DownVC::kButtonHeight - image.height / 2) / 2;
    const double horizontal = (buttonWidth - image.width / 2) / 2;
    return {vertical - 5, horizontal, vertical + 5, horizontal};
}

} // namespace

void DownVC::viewDidLoad() {
    const kit::ViewPtr bar = view();
    bar->setBackgroundColor(kit::Color::rgb(248, 248, 248));
    const double width = kit::Application::shared().mainScreenBounds().width;
    auto separator = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, 1});
    separator->setImage(kit::Image::named("more_sperate.png"));
    bar->addSubview(separator);

    // On a 320-point-wide screen each tab gets about 106.67 points.
    const double tabWidth = width / kTabCount;
    const int shown = FuncPublic::SharedFuncPublic().CurrentShowNavigationIndex_;
    // The bar's owner may release it while a button's action runs; the action keeps it until done.
    const std::weak_ptr<DownVC> weakSelf = std::static_pointer_cast<DownVC>(shared_from_this());
    for (int tab = 0; tab < kTabCount; ++tab) {
        const TabLook& look = kTabs[tab];
        const bool selected = tab == shown;
        auto button = std::make_shared<kit::Button>(kit::Rect{tab * tabWidth, 0, tabWidth, kButtonHeight});
        // The tag encodes the tab index, so PressChange can choose what to do from the sender
        // alone.
        button->setTag(kFirstButtonTag + tab);
        // The switch happens as the finger goes down.
        button->addTarget(kit::ControlEvent::TouchDown, [weakSelf](kit::Control& sender) {
            // If the bar is already gone, lock fails and the tap does nothing.
            if (const auto self = weakSelf.lock())
                self->PressChange(sender);
        });
        // The selected tab takes its pressed-look image. A missing bundle image leaves the button
        // with neither an image nor insets.
        if (auto image = kit::Image::named(selected ? look.selectedImage : look.image)) {
            button->setImageEdgeInsets(halfSizeInsets(image->size(), tabWidth));
            button->setImage(std::move(image));
        }
        bar->addSubview(button);

        // At y 37 the label overlaps the lower part of the 50-high button above it.
        auto label = std::make_shared<kit::Label>(kit::Rect{tab * tabWidth, 37, tabWidth, 20}, look.title);
        label->setBackgroundColor(kit::Color::clear());
        label->setTextAlignment(kit::TextAlignment::Center);
        label->setFont(kit::Font::named("Arial", 14));
        label->setTextColor(selected ? kSelectedTitle : kTitle);
        bar->addSubview(label);
    }
}

void DownVC::PressChange(kit::Control& sender) {
    // Tab 0 is not switched here directly; it is reached through the notification. Tags outside
    // 7000–7002 are ignored.
    switch (sender.tag()) {
    case kFirstButtonTag:
        kit::Runtime::current().notificationCenter().post("GotoRoot");
        break;
    case kFirstButtonTag + 1:
        FuncPublic::TransitionView(1);
        break;
    case kFirstButtonTag + 2:
        FuncPublic::TransitionView(2);
        break;
    default:
        break;
    }
}
