#pragma once

#include "kit/View.h"

#include <functional>
#include <vector>

namespace kit {

// The events a control sends to its actions; several can be or-ed together.
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool intersects(ControlEvent a, ControlEvent b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// A control's state as per-state values are keyed: Normal, or any combination of the others.
enum class ControlState : unsigned {
    Normal = 0,
    Highlighted = 1u << 0,
    Disabled = 1u << 1,
    Selected = 1u << 2
};

constexpr ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// Base of the views a person operates: state (enabled, selected, highlighted), target-actions per
// event, and the finger's entry points. Setters change state without sending anything; only the
// finger's calls (tap, touchDown, ...) and sendActions do.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;
    // How far outside its bounds a finger still counts as inside the control it went down on.
    static constexpr double kTrackingMargin = 70;

    using View::View;

    // Adds an action for every event in events; actions run in the order they were added.
    void addTarget(ControlEvent events, Action action);
    // Drops every action registered for any of the events.
    void removeActions(ControlEvent events);
    bool hasActions(ControlEvent event) const;
    // Runs the actions of the events. A disabled control sends nothing. An action may release the
    // control (a back button pops its own screen): the control stays alive until the actions ran.
    void sendActions(ControlEvent events);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    ControlState state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
        m_horizontalAlignment = alignment;
    }
    ContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment) { m_verticalAlignment = alignment; }

    // A finger: it goes down on the control, may leave and re-enter it, and lifts inside or outside.
    // A control that is disabled, not interactive or not visible takes no touch. Lifting after the
    // control left its window (an action removed it) cancels the touch instead.
    void touchDown();
    void dragExit();
    void dragEnter();
    void touchUp();
    void cancelTouch();
    // touchDown then touchUp inside, as a finger taps.
    void tap();
    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    // True when a finger can operate the control now.
    bool acceptsTouches() const;
    // Whether a tap is the control's own action (a button, a switch...): it then keeps a tap from the
    // tap recognisers of the views holding it. A plain control lets them have it.
    virtual bool takesTaps() const { return false; }

    // The window's touches drive the calls above: down, leaving and re-entering the bounds (widened by
    // the tracking margin), lifting inside or outside, or the touch taken away. They go no further up.
    void touchesBegan(const TouchEvent& event) override;
    void touchesMoved(const TouchEvent& event) override;
    void touchesEnded(const TouchEvent& event) override;
    void touchesCancelled(const TouchEvent& event) override;

protected:
    void describeDetails(std::vector<std::string>& details) const override;
    // After enabled, selected or highlighted changed.
    virtual void stateDidChange() {}
    // A finger went down, before TouchDown is sent.
    virtual void touchBegan() {}
    // A finger lifted, before TouchUpInside or TouchUpOutside is sent: a switch flips here.
    virtual void touchEnded(bool /*inside*/) {}
    // A window touch moved while tracking (the point in the control's coordinates): a slider's thumb
    // follows it.
    virtual void touchMovedTo(Point /*point*/) {}
    // What a lift reached, as the touch trace says it: a tap, or a lift inside after the finger moved
    // past the slop; nothing for a lift outside.
    virtual std::string liftDescription(bool inside) const;
    // The window touch being tracked, in the control's coordinates: where it went down, where it is now,
    // and whether it went past the slop (no tap then).
    Point touchStartLocation() const { return m_touchStart; }
    Point touchLocation() const { return m_touchLocation; }
    bool touchMovedPastSlop() const { return m_touchMovedPastSlop; }

private:
    // Follows the window's touch: whether it is inside the bounds now.
    bool followTouch(const TouchEvent& event);

    struct Target {
        ControlEvent events;
        Action action;
    };

    std::vector<Target> m_targets;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_touchInside = false;
    std::weak_ptr<View> m_trackingRoot;
    Point m_touchStart;
    Point m_touchLocation;
    bool m_touchMovedPastSlop = false;
    ContentHorizontalAlignment m_horizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment m_verticalAlignment = ContentVerticalAlignment::Center;
};

} // namespace kit
