/*
 * Gives bar-style account screens their colour, layout edge and a swipe that goes back, and builds
 * their wide buttons.
 */
#include "account/BarScreenLook.h"

#include "common/FuncPublic.h"
#include "kit/GestureRecognizer.h"

void BarScreenLook::prepare(kit::ViewController& screen, kit::Color background) {
    screen.view()->setBackgroundColor(background);
    screen.setEdgesForExtendedLayout(kit::RectEdge::None);
    // The handler holds the screen weakly, so the recognizer on the screen's own view does not
    // keep the screen alive. A swipe after the screen is gone does nothing.
    FuncPublic::UISwipeGestrue_Direction(*screen.view(), 0,
                                         [weakScreen = screen.weak_from_this()](kit::GestureRecognizer&) {
                                             if (const auto alive = weakScreen.lock())
                                                 FuncPublic::PopAnimation(*alive);
                                         });
}

std::shared_ptr<kit::Button> BarScreenLook::wideButton(kit::View& parent, kit::Rect frame,
                                                       const std::string& title, kit::Color color,
                                                       kit::Control::Action action) {
    auto button = FuncPublic::InstanceButton("", "", "", "", frame, frame, parent, std::move(action), 0, 0);
    button->setTitle(title);
    button->setTitleColor(kit::Color::white());
    button->titleLabel().setFont(kit::Font::named("Arial-BoldMT", 17));
    button->setBackgroundColor(color);
    // Clipping keeps the background and title inside the button's frame.
    button->setClipsToBounds(true);
    return button;
}
