#pragma once

#include "kit/FingerSpeed.h"
#include "kit/Timer.h"
#include "kit/TouchEvent.h"

#include <memory>
#include <vector>

namespace kit {

class GestureRecognizer;
class ScrollView;
class View;
class Window;

// One finger's way through a window, from going down to lifting, as phone frameworks route it. The
// keyboard lies above the window: where it is up, it takes the touch. Elsewhere the view hit gets the
// touch (touchesBegan, ... ; a view that does not handle it passes it up). The gesture recognisers on
// that view and the views holding it see each phase first, the nearest first, except the tap
// recognisers of the views holding a control that takes taps itself (the control's own action wins); once
// one recognises the touch the others are cancelled, and the view loses its touch (touchesCancelled) when
// the recogniser cancels touches in its view.
// Inside a scroll view that scrolls and delays content touches, the view hears of the touch only once the
// finger rested there for ScrollView::kContentTouchDelay, lifted, or moved past the slop with no scroll
// view taking the drag; until then it hears nothing, and a finger that scrolls never reaches it.
// When the finger first moves past the slop, a view from the one hit up to the nearest scroll view may
// keep the drag (View::keepsDrag): the recognisers are cancelled and the view gets every phase till the
// lift. Otherwise the nearest scroll view holding the view that scrolls along the finger's way (even from
// its end) takes the touch over: the view and the recognisers are cancelled, and the content follows the
// finger until it lifts with the speed of its last move. The phases tell the view whether the finger went
// past the slop: such a touch is no tap.
class TouchDelivery {
public:
    static constexpr double kPanSlop = 10;

    void send(Window& window, const TouchEvent& event);

    // The view a finger going down at a point of the window lands on: the keyboard's where it is up, else
    // the one the window hits; nullptr when there is none.
    static View* landingView(Window& window, Point point);
    // Whether a finger going down at a point of the window lands on the view or on a view inside it.
    static bool landsOn(Window& window, Point point, const View& view);

private:
    void begin(Window& window, const TouchEvent& event);
    void move(const TouchEvent& event);
    void end(const TouchEvent& event);
    void cancel(const TouchEvent& event);
    // Hands the phase to the recognisers still in play, then settles which one won.
    void toRecognizers(const TouchEvent& event);
    // A recogniser that recognised the touch (now, or on a timer in between) wins.
    void settleRecognizers(const TouchEvent& event);
    void toView(const TouchEvent& event);
    // The view hears of a touch held back from it: it began where the finger went down.
    void releaseHeldTouch();
    // The view loses the touch: cancelled when it had heard of it.
    void dropView(const TouchEvent& cancelled);
    // The view and the recognisers lose the touch.
    void takeAway(const TouchEvent& event);
    // Asked once the finger first passes the slop: a view from the one hit up to the nearest scroll view
    // keeps the drag; the recognisers lose the touch.
    bool keepDrag(const TouchEvent& event);
    bool startPanning(const TouchEvent& event);
    Point translation(const TouchEvent& event) const;
    void reset();

    std::weak_ptr<View> m_view;
    bool m_viewHasTouch = false;
    // The view's touchesBegan waits: a scroll view holds the touch back from its content.
    bool m_beganHeld = false;
    TouchEvent m_began;
    Timer m_holdTimer;
    bool m_dragKept = false;
    bool m_keeperAsked = false;
    std::vector<std::shared_ptr<GestureRecognizer>> m_recognizers;
    bool m_recognized = false;
    std::vector<std::weak_ptr<ScrollView>> m_scrollViews;
    std::weak_ptr<ScrollView> m_panning;
    // Window point minus the touched tree's point (the keyboard's tree lies at its frame).
    Point m_shift;
    Point m_start;
    bool m_movedPastSlop = false;
    FingerSpeed m_speed;
};

} // namespace kit
