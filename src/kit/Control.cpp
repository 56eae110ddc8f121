/*
 * Keeps a control's target-action list, its enabled, selected and highlighted flags, and the state
 * of one tracked finger. Window touches enter through touchesBegan, touchesMoved, touchesEnded and
 * touchesCancelled, which map the point into the control and call touchDown, dragEnter, dragExit,
 * touchUp or cancelTouch; those update the flags, call the subclass hooks and end in sendActions.
 * Many steps first hold a shared pointer to the control, since an action can drop its last other
 * owner while the method is still running.
 */
#include "kit/Control.h"

#include "kit/TouchEvent.h"
#include "kit/TouchTrace.h"

#include <algorithm>

namespace kit {

void Control::addTarget(ControlEvent events, Action action) {
    m_targets.push_back({events, std::move(action)});
}

void Control::removeActions(ControlEvent events) {
    // Clears those bits from every target, then drops targets left with no event; a target for
    // TouchDown|TouchUpInside that loses TouchDown keeps its TouchUpInside action.
    const auto removed = static_cast<unsigned>(events);
    for (auto& target : m_targets)
        target.events = static_cast<ControlEvent>(static_cast<unsigned>(target.events) & ~removed);
    std::erase_if(m_targets, [](const Target& target) { return static_cast<unsigned>(target.events) == 0; });
}

bool Control::hasActions(ControlEvent event) const {
    return std::any_of(m_targets.begin(), m_targets.end(),
                       [event](const Target& target) { return intersects(target.events, event); });
}

void Control::sendActions(ControlEvent events) {
    if (!m_enabled)
        return;
    const auto protector = weak_from_this().lock();
    // Actions are copied out before any runs, so one that adds or removes targets does not disturb
    // the loop over m_targets.
    std::vector<Action> actions;
    for (const auto& target : m_targets)
        if (intersects(target.events, events))
            actions.push_back(target.action);
    for (const auto& action : actions)
        action(*this);
}

void Control::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Highlight and tracking are cleared directly so stateDidChange runs once for the whole
    // change; a touch tracked at that moment is dropped without a TouchCancel.
    if (!enabled) {
        m_highlighted = false;
        m_tracking = false;
    }
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
}

ControlState Control::state() const {
    // Each set flag adds its bit: highlighted and selected together give 0b101.
    auto state = ControlState::Normal;
    if (m_highlighted)
        state = state | ControlState::Highlighted;
    if (!m_enabled)
        state = state | ControlState::Disabled;
    if (m_selected)
        state = state | ControlState::Selected;
    return state;
}

bool Control::acceptsTouches() const {
    if (!m_enabled || !isVisible())
        return false;
    // Any ancestor with interaction off blocks the control, not only the control itself.
    for (const View* view = this; view; view = view->superview())
        if (!view->isUserInteractionEnabled())
            return false;
    return true;
}

void Control::touchDown() {
    if (m_tracking || !acceptsTouches())
        return;
    const auto protector = weak_from_this().lock();
    m_tracking = true;
    m_touchInside = true;
    m_touchMovedPastSlop = false;
    // The root at touch down is kept so touchUp can tell whether the control was moved or removed
    // meanwhile.
    m_trackingRoot = rootView()->weak_from_this();
    setHighlighted(true);
    touchBegan();
    // A control that acts as the finger goes down says so then: its action may replace it (a tab bar
    // rebuilt under the finger), and a replaced control reports no lift.
    if (hasActions(ControlEvent::TouchDown))
        TouchTrace::note("touch down " + describe());
    sendActions(ControlEvent::TouchDown);
}

void Control::dragExit() {
    if (!m_tracking || !m_touchInside)
        return;
    const auto protector = weak_from_this().lock();
    m_touchInside = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchDragExit);
}

void Control::dragEnter() {
    if (!m_tracking || m_touchInside)
        return;
    const auto protector = weak_from_this().lock();
    m_touchInside = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDragEnter);
}

void Control::touchUp() {
    if (!m_tracking)
        return;
    const auto protector = weak_from_this().lock();
    const auto root = m_trackingRoot.lock();
    // A root that is gone, or a different one, means the control was taken out or moved while the
    // finger was down; the lift becomes a cancel.
    if (!root || rootView() != root.get()) {
        cancelTouch();
        return;
    }
    m_tracking = false;
    setHighlighted(false);
    if (const std::string line = liftDescription(m_touchInside); !line.empty())
        TouchTrace::note(line);
    touchEnded(m_touchInside);
    sendActions(m_touchInside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::cancelTouch() {
    if (!m_tracking)
        return;
    const auto protector = weak_from_this().lock();
    m_tracking = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

std::string Control::liftDescription(bool inside) const {
    if (!inside)
        return {};
    return (m_touchMovedPastSlop ? "touch up inside " : "tapped ") + describe();
}

void Control::tap() {
    const auto protector = weak_from_this().lock();
    // touchDown leaves m_touchInside true and resets the slop flag, so touchUp sends TouchUpInside
    // and traces a tap; if the control cannot take touches, both calls do nothing.
    touchDown();
    touchUp();
}

bool Control::followTouch(const TouchEvent& event) {
    m_touchLocation = rootView()->convertPoint(event.location, this);
    m_touchMovedPastSlop = event.movedPastSlop;
    // The bounds widened by kTrackingMargin on every side: for a 100×44 frame a point counts as
    // inside for x from -70 to 170 and y from -70 to 114.
    return Rect{-kTrackingMargin, -kTrackingMargin, frame().width + 2 * kTrackingMargin,
                frame().height + 2 * kTrackingMargin}
        .contains(m_touchLocation);
}

void Control::touchesBegan(const TouchEvent& event) {
    // Whether the first point is inside is ignored: touchDown always starts inside.
    followTouch(event);
    m_touchStart = m_touchLocation;
    touchDown();
}

void Control::touchesMoved(const TouchEvent& event) {
    if (!m_tracking)
        return;
    const auto protector = weak_from_this().lock();
    const bool inside = followTouch(event);
    // Noted before dragEnter or dragExit, while m_touchInside still holds the old value.
    if (inside != m_touchInside)
        TouchTrace::note((inside ? "entered " : "left ") + describe());
    if (inside)
        dragEnter();
    else
        dragExit();
    touchMovedTo(m_touchLocation);
}

void Control::touchesEnded(const TouchEvent& event) {
    if (!m_tracking)
        return;
    const auto protector = weak_from_this().lock();
    // The final point settles inside or outside first, so the lift reports where the finger really
    // ended.
    if (followTouch(event))
        dragEnter();
    else
        dragExit();
    touchUp();
}

void Control::touchesCancelled(const TouchEvent&) {
    if (m_tracking)
        TouchTrace::note("touch cancel " + describe());
    cancelTouch();
}

void Control::describeDetails(std::vector<std::string>& details) const {
    if (!m_enabled)
        details.push_back("disabled");
    if (m_selected)
        details.push_back("selected");
    if (m_highlighted)
        details.push_back("highlighted");
}

} // namespace kit
