#pragma once

#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

namespace account {

// The layout the account screens share, standing for their interface files: a light screen under the
// bar, one column of rows 44 high, white input rows and filled blue buttons with corner radius 2.
class AccountForm {
public:
    static constexpr double kRowHeight = 44;

    // The screen's look once its view is loaded: background rgb(249,249,249), no edge under the bars,
    // and a tap anywhere on the view ends editing without taking the touch from the control under it.
    static void prepare(kit::ViewController& screen);

    // The frame of the row `index` (from 0) across the column; `trailingRoom` keeps that much of its right
    // end free for a control beside it.
    static kit::Rect row(int index, double trailingRoom = 0);
    // The frame of a control beside a row that left `width` free.
    static kit::Rect besideRow(int index, double width);

    static std::shared_ptr<kit::TextField> field(kit::View& parent, kit::Rect frame,
                                                 const std::string& placeholder, int tag,
                                                 kit::KeyboardType keyboard = kit::KeyboardType::Default);
    // A field whose text shows as dots.
    static std::shared_ptr<kit::TextField> secureField(kit::View& parent, kit::Rect frame,
                                                       const std::string& placeholder, int tag);
    // A row showing a value that cannot be edited.
    static std::shared_ptr<kit::Label> valueRow(kit::View& parent, kit::Rect frame, int tag);
    // A filled button sending `action` on touch-up-inside.
    static std::shared_ptr<kit::Button> button(kit::View& parent, kit::Rect frame, const std::string& title,
                                               int tag, kit::Control::Action action);
    // A plain text button (a link) sending `action` on touch-up-inside.
    static std::shared_ptr<kit::Button> linkButton(kit::View& parent, kit::Rect frame,
                                                   const std::string& title, int tag,
                                                   kit::Control::Action action);

    // Builds the screen's bar as it comes on screen: the title alone (kind 1) without a back action,
    // else the title and the back button (kind 18), on the bar image "RootNavBG".
    template <class Screen>
    static void buildBar(Screen& screen, const std::string& title,
                         UINavigationBarCategory::Selector<Screen> back = nullptr) {
        const auto navigation = screen.navigationController();
        if (!navigation)
            return;
        UINavigationBarCategory::setBackgroundImage(
            *navigation->navigationBar(), std::static_pointer_cast<Screen>(screen.shared_from_this()),
            kit::Image::named("RootNavBG"), back, nullptr, nullptr, title, back ? 18 : 1);
    }

    // A control action calling the screen's method (its `click:`), holding the screen weakly: the screen
    // owns its controls.
    template <class Screen>
    static kit::Control::Action action(Screen& screen, void (Screen::*method)(kit::Control& sender)) {
        return [weakScreen = std::weak_ptr<kit::ViewController>(screen.weak_from_this()),
                method](kit::Control& sender) {
            if (const auto target = weakScreen.lock())
                (static_cast<Screen&>(*target).*method)(sender);
        };
    }
};

} // namespace account
