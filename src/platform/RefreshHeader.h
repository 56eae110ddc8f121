#pragma once

#include "kit/ScrollView.h"
#include "kit/View.h"

#include <functional>

namespace platform {

// A pull-to-refresh header: it sits above a scroll view's content, and pulling the content down past
// it and letting go starts refreshing, which runs the refreshing action. The owner ends refreshing when
// its work is done. Subclasses draw their own look by reacting to the state (stateDidChange) and
// laying out their subviews.
class RefreshHeader : public kit::View {
public:
    enum class State { Idle = 1, Pulling = 2, Refreshing = 3 };

    static constexpr double kDefaultHeight = 54;

    explicit RefreshHeader(double height = kDefaultHeight);

    void setRefreshingAction(std::function<void()> action) { m_refreshingAction = std::move(action); }
    // Puts the header above the content of `scrollView`, as wide as it.
    void attachTo(kit::ScrollView& scrollView);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    // A finger pulls the content down past the header and lets go: Pulling, then Refreshing. A hidden or
    // detached header, or one already refreshing, does nothing.
    void pull();
    // Starts refreshing as a pull does; while refreshing the content stays moved down to show the header.
    void beginRefreshing();
    void endRefreshing();

    std::string kindName() const override { return "RefreshHeader"; }

protected:
    // After every change of state (a change to the same state is none).
    virtual void stateDidChange(State previous);
    void describeDetails(std::vector<std::string>& details) const override;

private:
    void setState(State state);
    kit::ScrollView* scrollView() const;

    State m_state = State::Idle;
    std::function<void()> m_refreshingAction;
};

} // namespace platform
