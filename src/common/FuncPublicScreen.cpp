/*
 * Layout helpers for differing screens and system versions. They cover a 20-point status bar
 * offset from version 7 on and frame and size tweaks used only off four-inch screens. Other
 * helpers add swipe recognizers, raise a tagged subview, fit a label to its text, animate frame
 * moves and pop several screens at once.
 */
#include "common/FuncPublic.h"
#include "common/ScreenSize.h"
#include "common/SystemVersion.h"
#include "common/TextSize.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/ViewController.h"
#include "kit/Window.h"

namespace {

constexpr double kStatusBarOffset = 20;

} // namespace

double FuncPublic::IosPosChange() {
    return SystemVersion::number() >= 7 ? kStatusBarOffset : 0;
}

kit::Rect FuncPublic::GetSceneRect() {
    return kit::Application::shared().mainScreenBounds();
}

void FuncPublic::UISwipeGestrue_Direction(kit::View& view, int direction,
                                          std::function<void(kit::GestureRecognizer&)> action) {
    // Direction 0 swipes right and any other value left; without an action the recognizer is still
    // added but does nothing.
    auto swipe = std::make_shared<kit::SwipeGestureRecognizer>(direction == 0 ? kit::SwipeDirection::Right
                                                                              : kit::SwipeDirection::Left);
    if (action)
        swipe->addTarget(std::move(action));
    view.addGestureRecognizer(swipe);
}

void FuncPublic::ViewAddToWindows(const std::shared_ptr<kit::View>& view) {
    auto& application = kit::Application::shared();
    // Falls back to the first window when none is key; with no window or no view, nothing is
    // added.
    std::shared_ptr<kit::Window> window = application.keyWindow();
    if (!window && !application.windows().empty())
        window = application.windows().front();
    if (window && view)
        window->addSubview(view);
}

kit::Rect FuncPublic::Iphone5OrIphone4(int kind, kit::Rect rect, double num) {
    // Four-inch screens keep the rect, others shift or grow it by num. Kind 5 on {10, 20, 100, 40}
    // with num −8 gives {2, 20, 92, 40}; kinds outside 1–6 give a default-constructed rect.
    if (ScreenSize::isFourInch())
        return rect;
    switch (kind) {
    case 1:
        return {rect.x + num, rect.y, rect.width, rect.height};
    case 2:
        return {rect.x, rect.y + num, rect.width, rect.height};
    case 3:
        return {rect.x, rect.y, rect.width + num, rect.height};
    case 4:
        return {rect.x, rect.y, rect.width, rect.height + num};
    case 5:
        return {rect.x + num, rect.y, rect.width + num, rect.height};
    case 6:
        return {rect.x, rect.y + num, rect.width, rect.height + num};
    default:
        return {};
    }
}

kit::Size FuncPublic::SizeByIphone(int kind, kit::Size size, double num) {
    if (ScreenSize::isFourInch())
        return size;
    switch (kind) {
    case 1:
        return {size.width + num, size.height};
    case 2:
        return {size.width, size.height + num};
    default:
        return {};
    }
}

void FuncPublic::MoveUIToTop(kit::View& view, int index) {
    // Only the first subview with that tag is raised; with none, the order is unchanged.
    for (const kit::ViewPtr& subview : view.subviews()) {
        if (subview->tag() == index) {
            view.bringSubviewToFront(subview);
            return;
        }
    }
}

void FuncPublic::ExpectedLable(kit::Label& label, const std::string& fontName, double fontSize,
                               kit::Size exSize, int kind) {
    label.setFont(kit::Font::named(fontName, fontSize));
    // The text is measured within exSize with the new font. Kind 1 takes only the width and kind 2
    // only the height; any other kind keeps the frame, though the font still changes.
    const kit::Size needed = TextSize::sizeWithFont(label.text(), label.font(), exSize);
    kit::Rect frame = label.frame();
    if (kind == 1)
        frame.width = needed.width;
    else if (kind == 2)
        frame.height = needed.height;
    label.setFrame(frame);
}

void FuncPublic::Translation(kit::View& view, kit::Rect frame, double duration,
                             const std::string& animationId,
                             std::function<void(const std::string& animationId)> didStop) {
    // The view is captured by reference, so it must still exist when the animation runs; didStop
    // gets animationId whether or not the animation finished.
    kit::Animation::animate(
        duration, [&view, frame] { view.setFrame(frame); },
        [didStop = std::move(didStop), animationId](bool) {
            if (didStop)
                didStop(animationId);
        });
}

void FuncPublic::PopAnimation(kit::ViewController& screen, int len) {
    const auto navigation = screen.navigationController();
    if (!navigation || len < 1)
        return;
    const auto& stack = navigation->viewControllers();
    // len counts screens to pop: with 5 on the stack and len 2 the target is index 2, leaving 3; a
    // len at or above the stack size pops nothing.
    if (static_cast<std::size_t>(len) >= stack.size())
        return;
    const kit::ViewControllerPtr target = stack[stack.size() - 1 - static_cast<std::size_t>(len)];
    navigation->popToViewController(target, true);
}

void FuncPublic::allok(kit::ViewController& screen) {
    const double offset = IosPosChange();
    if (offset == 0)
        return;
    for (const kit::ViewPtr& subview : screen.view()->subviews())
        subview->setFrame(subview->frame().offsetBy(0, offset));
}
