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

    virtual ~GestureRecognizer() = default;

    void addTarget(Action action) { m_actions.push_back(std::move(action)); }
    // Runs the actions when enabled and attached to a view; an action may remove the view or its screen.
    void fire();

    View* view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual std::string kindName() const = 0;

private:
    friend class View;
    View* m_view = nullptr;
    bool m_enabled = true;
    std::vector<Action> m_actions;
};

} // namespace kit
