#pragma once

#include "kit/Control.h"
#include "kit/Image.h"
#include "kit/NavigationBar.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <type_traits>
#include <variant>

// The one builder of the navigation bar's content: screens do not use the bar's own title and back
// button; each time one comes on screen it refills a coloured container in the bar with a title and up to
// three buttons chosen by a kind number, whose actions call the screen's own methods.
//
// Kinds: 1 title; 2 title, back, right image "icon_takephoto"; 3 red container with one "编辑" button
// across the bar; 4 title, back, right text "发送"; 5 yellow container, red title, back
// "titlebar_arrow_left"; 6 title, back, right image "icon_more"; 7 tappable title (tag 30000), right image
// "history_track_btn"; 8 title button (tag 70000, centre action), back; 10 title, back; 11 title, back, right
// text "添加"; 12 title, back, right image "icon_add_person"; 13 tappable title; 15 tappable title and the
// current watch's head image (tag 30001); 16 title, back, right text "确定"; 18 title, and back when a left
// action is given; 19 the title view, back; 31 tappable title, right image "icon_index_phone"; any other kind
// only the empty container. A tappable title sends the left action.
class UINavigationBarCategory {
public:
    static constexpr int kContainerTag = 2000;
    // The title label of kinds 7, 13, 15 and 31, which the watch chooser rewrites.
    static constexpr int kTitleTag = 30000;
    static constexpr int kHeadImageTag = 30001;
    static constexpr int kTitleButtonTag = 70000;
    static constexpr int kEditButtonTag = 10005;

    // What the bar's titles and text buttons are drawn in, so that they read on the bar's colour.
    static kit::Color itemColor();

    // A text; for kind 19 a view.
    using Title = std::variant<std::string, kit::ViewPtr>;
    // One of the screen's action methods, taking the pressed button; nullptr when absent.
    template <class Screen> using Selector = void (Screen::*)(kit::Control& sender);

    // Empties the container (making it on the first call for the bar) and fills it for the kind. The
    // buttons hold the screen weakly: once it is gone they do nothing. The background image is not read.
    template <class Screen>
    static void setBackgroundImage(kit::NavigationBar& bar, const std::shared_ptr<Screen>& screen,
                                   const kit::ImagePtr& /*backgroundImage*/,
                                   std::type_identity_t<Selector<Screen>> leftSel,
                                   std::type_identity_t<Selector<Screen>> rightSel,
                                   std::type_identity_t<Selector<Screen>> centerSel, const Title& title,
                                   int tempKind) {
        build(bar, *screen, {action(screen, leftSel), action(screen, rightSel), action(screen, centerSel)},
              title, tempKind);
    }

private:
    struct Actions {
        kit::Control::Action left;
        kit::Control::Action right;
        kit::Control::Action center;
    };

    template <class Screen>
    static kit::Control::Action action(const std::shared_ptr<Screen>& screen, Selector<Screen> method) {
        if (!method)
            return {};
        return [weakScreen = std::weak_ptr<Screen>(screen), method](kit::Control& sender) {
            if (const auto target = weakScreen.lock())
                ((*target).*method)(sender);
        };
    }

    static void build(kit::NavigationBar& bar, kit::ViewController& screen, const Actions& actions,
                      const Title& title, int kind);
};
