#pragma once

#include "common/ViewInfo.h"
#include "kit/ApplicationDelegate.h"
#include "kit/Window.h"

#include <memory>

// Shows any view as a pop-up over the application's first window, behind a dimming mask, and hides it
// again; pop-ups stack, and a hide acts on the newest one that is not already hiding. Two animations:
// TV (type 0) opens the view as a horizontal line, then unfolds it; popping (type 1) grows it from a
// point with a bounce. Hiding plays the reverse, then removes view and mask. Any other type shows nothing.
class UIViewCategory {
public:
    static constexpr int kTV = 0;
    static constexpr int kPopping = 1;
    static constexpr double kPointScale = 0.007;
    static constexpr double kTVHalfAlpha = 0.1;
    static constexpr double kMaskAlpha = 0.2;
    static constexpr double kShortStep = 0.2;
    static constexpr double kLongStep = 0.3;
    static constexpr double kBounceOut = 1.05;
    static constexpr double kBounceIn = 0.95;

    // `completion` (may be empty) runs once showing has finished, with false when a hide cut it short.
    static void showView(const kit::ViewPtr& view, int animateType, kit::Rect finalRect,
                         ViewInfo::Block completion);
    static void showView(const kit::ViewPtr& view, int animateType, kit::Rect finalRect);
    // Hides the newest pop-up by its own animation; the block (when given) runs once it has hidden,
    // before it leaves the window.
    static void hideViewByCompletion(ViewInfo::Block completion);
    // The same with the animation of `type` (0 or 1; another type leaves the pop-up as it is).
    static void hideViewByType(int type, ViewInfo::Block completion);
    static void hideView();
    static void hideViewByType(int type);
    // Whether a tap on the newest pop-up's mask hides it.
    static void setTopMaskViewCanTouch(bool canTouch);
    // What a tap on a mask does: hides the newest pop-up.
    static void maskViewTouch();
    // The application's first window (nullptr before there is one).
    static std::shared_ptr<kit::Window> getTopView();
    static kit::ApplicationDelegate* getAppDelegate();
    // Takes a hidden pop-up's view and mask out of the window and its record off the stack.
    static void removeMaskViewAndDisplay(const std::shared_ptr<ViewInfo>& info);
};
