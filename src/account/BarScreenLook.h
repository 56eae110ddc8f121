#pragma once

#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/NavigationController.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// What the account screens under a navigation bar share: the screen's colour with no edge under the
// bars, a right swipe that goes back, the bar built by the builder each time the screen comes on screen,
// and the wide button of the binding screens.
class BarScreenLook {
public:
    // Once the view is loaded.
    static void prepare(kit::ViewController& screen, kit::Color background);

    // Shows the bar and fills it: the title, the back arrow (`back`) and, for kind 12, the add-person
    // button (`add`).
    template <class Screen>
    static void buildBar(Screen& screen, const std::string& title,
                         UINavigationBarCategory::Selector<Screen> back,
                         UINavigationBarCategory::Selector<Screen> add = nullptr, int kind = 10) {
        const auto navigation = screen.navigationController();
        if (!navigation)
            return;
        navigation->setNavigationBarHidden(false, false);
        UINavigationBarCategory::setBackgroundImage(
            *navigation->navigationBar(), std::static_pointer_cast<Screen>(screen.shared_from_this()),
            kit::Image::named("RootNavBG"), back, add, nullptr, title, kind);
    }

    // A wide button: the title in "Arial-BoldMT" 17, white, on the colour, clipped.
    static std::shared_ptr<kit::Button> wideButton(kit::View& parent, kit::Rect frame,
                                                   const std::string& title, kit::Color color,
                                                   kit::Control::Action action);
};
