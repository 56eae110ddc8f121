#pragma once

#include "kit/TouchEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class View;

// Base of the tap, swipe and long-press recognisers. A recogniser is attached to one view; fire() is
// what a recognised touch does: it calls the actions in the order they were added. The window hands it
// the touches of a finger that went down in its view or inside it, before that view gets them.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    // Discrete gestures (tap, swipe) fire once in Ended; a long press fires in Began and in Ended.
    enum class State { Possible, Began, Ended, Cancelled, Failed };

    virtual ~GestureRecognizer() = default;

    void addTarget(Action action) { m_actions.push_back(std::move(action)); }
    // Runs the actions when enabled and attached to a view; an action may remove the view or its screen.
    void fire();

    View* view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual std::string kindName() const = 0;
    State state() const { return m_state; }
    // How far a finger may wander and still tap or press.
    static constexpr double kAllowableMovement = 10;

    // One phase of the finger's touch (window coordinates). A Cancelled phase also comes when a scroll
    // view or another recogniser took the touch over.
    void handleTouch(const TouchEvent& event);
    // Whether the touch under way was recognised (its actions fired) since it began.
    bool recognizedTouch() const { return m_recognizedTouch; }

    // Whether a recognised touch is withheld from the view under the finger; when false a control
    // there still gets its tap.
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

protected:
    void setState(State state) { m_state = state; }
    // What the recogniser makes of a touch phase; the base recognises nothing (it fires from code only).
    virtual void touch(const TouchEvent&) {}
    // The touch under way is recognised: the view under the finger may lose it.
    void recognize() { m_recognizedTouch = true; }
    Point touchStart() const { return m_touchStart; }
    // The finger went further from where it went down than a tap or a press allows.
    bool wandered(const TouchEvent& event) const;

private:
    friend class View;
    View* m_view = nullptr;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    State m_state = State::Possible;
    bool m_recognizedTouch = false;
    Point m_touchStart;
    std::vector<Action> m_actions;
};

} // namespace kit
