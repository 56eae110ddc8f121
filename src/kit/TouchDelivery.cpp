#include "kit/TouchDelivery.h"

#include "kit/Control.h"
#include "kit/GestureRecognizer.h"
#include "kit/Keyboard.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TouchTrace.h"
#include "kit/Window.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

void TouchDelivery::send(Window& window, const TouchEvent& windowEvent) {
    const auto keepWindow = window.weak_from_this().lock();
    if (windowEvent.phase == TouchEvent::Phase::Began)
        begin(window, windowEvent);
    TouchEvent event = windowEvent;
    event.location = {event.location.x - m_shift.x, event.location.y - m_shift.y};
    event.previousLocation = {event.previousLocation.x - m_shift.x, event.previousLocation.y - m_shift.y};
    if (event.phase != TouchEvent::Phase::Began) {
        const Point moved = translation(event);
        m_movedPastSlop = m_movedPastSlop || std::hypot(moved.x, moved.y) > kPanSlop;
    }
    event.movedPastSlop = m_movedPastSlop;
    switch (event.phase) {
    case TouchEvent::Phase::Began:
        m_start = m_lastLocation = event.location;
        m_lastTime = event.time;
        toRecognizers(event);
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
    if (const View& root = *hit->rootView(); &root != &window)
        m_shift = {root.frame().x - root.bounds().x, root.frame().y - root.bounds().y};
    m_view = hit->weak_from_this();
    m_viewHasTouch = true;
    bool aboveControl = false;
    for (View* view = hit; view; view = view->superview()) {
        aboveControl = aboveControl || dynamic_cast<Control*>(view);
        for (const auto& recognizer : view->gestureRecognizers())
            if (recognizer->isEnabled() &&
                !(aboveControl && dynamic_cast<const TapGestureRecognizer*>(recognizer.get())))
                m_recognizers.push_back(recognizer);
        if (auto* scroll = dynamic_cast<ScrollView*>(view))
            m_scrollViews.push_back(std::static_pointer_cast<ScrollView>(scroll->shared_from_this()));
    }
}

void TouchDelivery::move(const TouchEvent& event) {
    m_lastStep = {event.location.x - m_lastLocation.x, event.location.y - m_lastLocation.y};
    m_lastInterval = event.time - m_lastTime;
    m_lastLocation = event.location;
    m_lastTime = event.time;
    if (auto panning = m_panning.lock()) {
        const Point moved = translation(event);
        panning->dragContent({-moved.x, -moved.y});
        return;
    }
    toRecognizers(event);
    if (!m_recognized && startPanning(event))
        return;
    toView(event);
}

void TouchDelivery::end(const TouchEvent& event) {
    if (auto panning = m_panning.lock()) {
        const Point moved = translation(event);
        const Point velocity = liftVelocity(event);
        panning->dragContent({-moved.x, -moved.y});
        reset();
        panning->endDragging({-velocity.x, -velocity.y});
        return;
    }
    toRecognizers(event);
    toView(event);
    reset();
}

void TouchDelivery::cancel(const TouchEvent& event) {
    const auto panning = m_panning.lock();
    takeAway(event);
    reset();
    if (panning)
        panning->endDragging({});
}

void TouchDelivery::toRecognizers(const TouchEvent& event) {
    const auto recognizers = m_recognizers;
    for (const auto& recognizer : recognizers) {
        recognizer->handleTouch(event);
        if (recognizer->recognizedTouch())
            break;
    }
    settleRecognizers(event);
}

void TouchDelivery::settleRecognizers(const TouchEvent& event) {
    if (m_recognized)
        return;
    const auto winner = std::find_if(m_recognizers.begin(), m_recognizers.end(),
                                     [](const auto& recognizer) { return recognizer->recognizedTouch(); });
    if (winner == m_recognizers.end())
        return;
    m_recognized = true;
    const auto won = *winner;
    auto losers = std::move(m_recognizers);
    m_recognizers = {won};
    TouchEvent cancelled = event;
    cancelled.phase = TouchEvent::Phase::Cancelled;
    for (const auto& loser : losers)
        if (loser != won)
            loser->handleTouch(cancelled);
    if (won->cancelsTouchesInView() && m_viewHasTouch) {
        m_viewHasTouch = false;
        if (const auto view = m_view.lock())
            view->touchesCancelled(cancelled);
    }
}

void TouchDelivery::toView(const TouchEvent& event) {
    if (event.phase != TouchEvent::Phase::Began)
        settleRecognizers(event);
    const auto view = m_view.lock();
    if (!view || !m_viewHasTouch)
        return;
    switch (event.phase) {
    case TouchEvent::Phase::Began:
        view->touchesBegan(event);
        break;
    case TouchEvent::Phase::Moved:
        view->touchesMoved(event);
        break;
    case TouchEvent::Phase::Ended:
        m_viewHasTouch = false;
        view->touchesEnded(event);
        break;
    case TouchEvent::Phase::Cancelled:
        m_viewHasTouch = false;
        view->touchesCancelled(event);
        break;
    }
}

void TouchDelivery::takeAway(const TouchEvent& event) {
    TouchEvent cancelled = event;
    cancelled.phase = TouchEvent::Phase::Cancelled;
    const auto recognizers = std::exchange(m_recognizers, {});
    for (const auto& recognizer : recognizers)
        recognizer->handleTouch(cancelled);
    toView(cancelled);
}

bool TouchDelivery::startPanning(const TouchEvent& event) {
    if (!event.movedPastSlop)
        return false;
    const Point moved = translation(event);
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

Point TouchDelivery::liftVelocity(const TouchEvent& event) const {
    if (m_lastInterval <= 0 || event.time - m_lastTime > kRestingTime)
        return {};
    return {m_lastStep.x / m_lastInterval, m_lastStep.y / m_lastInterval};
}

void TouchDelivery::reset() {
    m_view.reset();
    m_viewHasTouch = false;
    m_recognizers.clear();
    m_recognized = false;
    m_scrollViews.clear();
    m_panning.reset();
    m_shift = {};
    m_movedPastSlop = false;
    m_lastStep = {};
    m_lastInterval = 0;
}

} // namespace kit
