#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class View;

// Base of the tap, swipe and long-press recognisers. A recogniser is attached to one view; fire() is
// what a recognised touch does: it calls the actions in the order they were added.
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
    // Whether a recognised touch is withheld from the view under the finger; when false a control
    // there still gets its tap.
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

protected:
    void setState(State state) { m_state = state; }

private:
    friend class View;
    View* m_view = nullptr;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    State m_state = State::Possible;
    std::vector<Action> m_actions;
};

} // namespace kit
