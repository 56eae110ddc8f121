/*
 * Routes one finger through a window. begin picks the view hit, the enabled recognisers from it
 * upward and the scroll views that scroll. Each later phase goes to the recognisers, then to the
 * view, unless a scroll view has taken over the drag. Per-touch state lives in members cleared by
 * reset at each Began and after each lift or cancel. Locations are shifted into the touched tree's
 * coordinates before any use.
 */
#include "kit/TouchDelivery.h"

#include "kit/Control.h"
#include "kit/GestureRecognizer.h"
#include "kit/Keyboard.h"
#include "kit/Runtime.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TouchTrace.h"
#include "kit/Window.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

void TouchDelivery::send(Window& window, const TouchEvent& windowEvent) {
    // Keeps the window alive until send returns, even if a callee drops its last owner.
    const auto keepWindow = window.weak_from_this().lock();
    // begin runs before the shift below because it sets m_shift for this touch.
    if (windowEvent.phase == TouchEvent::Phase::Began)
        begin(window, windowEvent);
    TouchEvent event = windowEvent;
    event.location = {event.location.x - m_shift.x, event.location.y - m_shift.y};
    event.previousLocation = {event.previousLocation.x - m_shift.x, event.previousLocation.y - m_shift.y};
    // Began is skipped because translation measures from m_start, which only Began sets; once past
    // the slop the flag sticks until reset. Example: a move of (6, 8) is exactly 10, not past; (6,
    // 9) is.
    if (event.phase != TouchEvent::Phase::Began) {
        const Point moved = translation(event);
        m_movedPastSlop = m_movedPastSlop || std::hypot(moved.x, moved.y) > kPanSlop;
    }
    event.movedPastSlop = m_movedPastSlop;
    switch (event.phase) {
    case TouchEvent::Phase::Began:
        m_start = event.location;
        m_speed.start(event);
        m_began = event;
        toRecognizers(event);
        // The lambda captures this; the timer is a member, so reset or destruction cancels it
        // before it could run.
        if (m_beganHeld)
            m_holdTimer = Runtime::current().loop().schedule(Seconds(ScrollView::kContentTouchDelay),
                                                             [this] { releaseHeldTouch(); });
        else
            toView(event);
        break;
    case TouchEvent::Phase::Moved:
        move(event);
        break;
    case TouchEvent::Phase::Ended:
        end(event);
        break;
    case TouchEvent::Phase::Cancelled:
        cancel(event);
        break;
    }
}

View* TouchDelivery::landingView(Window& window, Point point) {
    if (View* key = Keyboard::shared().viewAt(point))
        return key;
    return window.hitTest(point);
}

bool TouchDelivery::landsOn(Window& window, Point point, const View& view) {
    const View* landing = landingView(window, point);
    return landing && (landing == &view || landing->isDescendantOf(&view));
}

void TouchDelivery::begin(Window& window, const TouchEvent& event) {
    reset();
    TouchTrace::shared().clear();
    View* hit = landingView(window, event.location);
    if (!hit)
        return;
    // Only a tree not rooted at the window, the keyboard's, gets a shift: its frame origin minus
    // its bounds origin.
    if (const View& root = *hit->rootView(); &root != &window)
        m_shift = {root.frame().x - root.bounds().x, root.frame().y - root.bounds().y};
    m_view = hit->weak_from_this();
    m_viewHasTouch = true;
    bool aboveTappedControl = false;
    // Walks from the hit view upward, so the nearest recognisers come first; once a control that
    // takes taps is passed, tap recognisers further up are skipped.
    for (View* view = hit; view; view = view->superview()) {
        if (const auto* control = dynamic_cast<const Control*>(view))
            aboveTappedControl = aboveTappedControl || control->takesTaps();
        for (const auto& recognizer : view->gestureRecognizers())
            if (recognizer->isEnabled() &&
                !(aboveTappedControl && dynamic_cast<const TapGestureRecognizer*>(recognizer.get())))
                m_recognizers.push_back(recognizer);
        if (auto* scroll = dynamic_cast<ScrollView*>(view); scroll && scroll->isScrollEnabled()) {
            m_scrollViews.push_back(std::static_pointer_cast<ScrollView>(scroll->shared_from_this()));
            m_beganHeld = m_beganHeld || scroll->delaysContentTouches();
        }
    }
}

void TouchDelivery::move(const TouchEvent& event) {
    m_speed.follow(event);
    // While a scroll view pans, the content follows the negated translation from the start and
    // nothing else hears the move.
    if (auto panning = m_panning.lock()) {
        const Point moved = translation(event);
        panning->dragContent({-moved.x, -moved.y});
        return;
    }
    // keepDrag is asked at most once per touch, at the first move past the slop.
    if (!m_dragKept && event.movedPastSlop && !m_keeperAsked) {
        m_keeperAsked = true;
        m_dragKept = keepDrag(event);
    }
    if (!m_dragKept) {
        toRecognizers(event);
        // Panning is tried only while no recogniser has won; on success the touch was already
        // taken away.
        if (!m_recognized && startPanning(event))
            return;
    }
    // A move past the slop not taken by a scroll view releases the held touchesBegan before this
    // move reaches the view.
    if (event.movedPastSlop)
        releaseHeldTouch();
    toView(event);
}

void TouchDelivery::end(const TouchEvent& event) {
    // The final drag uses the lift location and the velocity comes from m_speed at the lift, both
    // negated as for each move.
    if (auto panning = m_panning.lock()) {
        const Point moved = translation(event);
        const Point velocity = m_speed.atLift(event);
        panning->dragContent({-moved.x, -moved.y});
        reset();
        panning->endDragging({-velocity.x, -velocity.y});
        return;
    }
    toRecognizers(event);
    // The held touchesBegan is replayed before Ended, so a quick tap in a delaying scroll view can
    // still reach the view as a begin and an end.
    releaseHeldTouch();
    toView(event);
    reset();
}

void TouchDelivery::cancel(const TouchEvent& event) {
    // The pan is taken before reset clears it, so the scroll view can still end its drag, with
    // zero velocity.
    const auto panning = m_panning.lock();
    takeAway(event);
    reset();
    if (panning)
        panning->endDragging({});
}

void TouchDelivery::toRecognizers(const TouchEvent& event) {
    // Iterates a copy, so the list may change during handling without breaking the loop; the first
    // recogniser to recognise ends the round.
    const auto recognizers = m_recognizers;
    for (const auto& recognizer : recognizers) {
        recognizer->handleTouch(event);
        if (recognizer->recognizedTouch())
            break;
    }
    settleRecognizers(event);
}

void TouchDelivery::settleRecognizers(const TouchEvent& event) {
    // Settles once per touch; after a win only the winner stays in m_recognizers.
    if (m_recognized)
        return;
    const auto winner = std::find_if(m_recognizers.begin(), m_recognizers.end(),
                                     [](const auto& recognizer) { return recognizer->recognizedTouch(); });
    if (winner == m_recognizers.end())
        return;
    m_recognized = true;
    const auto won = *winner;
    // Losers get a Cancelled copy of the event; the view is dropped too when the winner cancels
    // touches in its view.
    auto losers = std::move(m_recognizers);
    m_recognizers = {won};
    TouchEvent cancelled = event;
    cancelled.phase = TouchEvent::Phase::Cancelled;
    for (const auto& loser : losers)
        if (loser != won)
            loser->handleTouch(cancelled);
    if (won->cancelsTouchesInView())
        dropView(cancelled);
}

void TouchDelivery::toView(const TouchEvent& event) {
    // Other phases settle first, catching a recogniser that recognised on a timer since the last
    // event.
    if (event.phase != TouchEvent::Phase::Began)
        settleRecognizers(event);
    const auto view = m_view.lock();
    if (!view || !m_viewHasTouch || m_beganHeld)
        return;
    switch (event.phase) {
    case TouchEvent::Phase::Began:
        view->touchesBegan(event);
        break;
    case TouchEvent::Phase::Moved:
        view->touchesMoved(event);
        break;
    case TouchEvent::Phase::Ended:
        // The flag is cleared before the call, so the view is never ended or cancelled twice.
        m_viewHasTouch = false;
        view->touchesEnded(event);
        break;
    case TouchEvent::Phase::Cancelled:
        m_viewHasTouch = false;
        view->touchesCancelled(event);
        break;
    }
}

void TouchDelivery::releaseHeldTouch() {
    if (!m_beganHeld)
        return;
    m_beganHeld = false;
    m_holdTimer.cancel();
    const auto view = m_view.lock();
    // Replays the stored Began event, so the view hears of the touch where the finger went down.
    if (view && m_viewHasTouch)
        view->touchesBegan(m_began);
}

void TouchDelivery::dropView(const TouchEvent& cancelled) {
    if (!m_viewHasTouch)
        return;
    m_viewHasTouch = false;
    m_holdTimer.cancel();
    // A view whose touchesBegan was still held never heard of the touch, so it gets no
    // touchesCancelled.
    if (std::exchange(m_beganHeld, false))
        return;
    if (const auto view = m_view.lock())
        view->touchesCancelled(cancelled);
}

void TouchDelivery::takeAway(const TouchEvent& event) {
    TouchEvent cancelled = event;
    cancelled.phase = TouchEvent::Phase::Cancelled;
    // The list is emptied before the cancels go out, so no recogniser stays in play afterwards.
    const auto recognizers = std::exchange(m_recognizers, {});
    for (const auto& recognizer : recognizers)
        recognizer->handleTouch(cancelled);
    dropView(cancelled);
}

bool TouchDelivery::keepDrag(const TouchEvent& event) {
    const auto hit = m_view.lock();
    if (!hit || !m_viewHasTouch || m_recognized)
        return false;
    const Point moved = translation(event);
    for (View* view = hit.get(); view; view = view->superview()) {
        // keepsDrag gets the start point in each view's own coordinates plus the translation; the
        // walk stops after the nearest scroll view.
        if (view->keepsDrag(view->rootView()->convertPoint(m_start, view), moved)) {
            TouchEvent cancelled = event;
            cancelled.phase = TouchEvent::Phase::Cancelled;
            for (const auto& recognizer : std::exchange(m_recognizers, {}))
                recognizer->handleTouch(cancelled);
            return true;
        }
        if (dynamic_cast<const ScrollView*>(view))
            break;
    }
    return false;
}

bool TouchDelivery::startPanning(const TouchEvent& event) {
    if (!event.movedPastSlop)
        return false;
    const Point moved = translation(event);
    // Scroll views are tried nearest first, as begin collected them; the first that can pan takes
    // over and receives the drag so far.
    for (const auto& weakScroll : m_scrollViews) {
        const auto scroll = weakScroll.lock();
        if (!scroll || !scroll->canPan(moved))
            continue;
        takeAway(event);
        m_panning = scroll;
        scroll->beginDragging();
        scroll->dragContent({-moved.x, -moved.y});
        return true;
    }
    return false;
}

Point TouchDelivery::translation(const TouchEvent& event) const {
    return {event.location.x - m_start.x, event.location.y - m_start.y};
}

void TouchDelivery::reset() {
    m_view.reset();
    m_viewHasTouch = false;
    m_beganHeld = false;
    m_holdTimer.cancel();
    m_dragKept = false;
    m_keeperAsked = false;
    m_recognizers.clear();
    m_recognized = false;
    m_scrollViews.clear();
    m_panning.reset();
    m_shift = {};
    m_movedPastSlop = false;
}

} // namespace kit
