#pragma once

#include "kit/ObserverToken.h"
#include "kit/ScrollView.h"
#include "kit/View.h"

#include <functional>

namespace platform {

// A pull-to-refresh header: it sits above a scroll view's content and follows its scrolling. Dragging
// the content down past the header makes it Pulling; letting go then starts Refreshing, which runs the
// refreshing action and keeps the content moved down to show the header until the owner ends it.
// Subclasses draw their own look by reacting to the state (stateDidChange) and laying out subviews.
class RefreshHeader : public kit::View, private kit::ScrollViewDelegate {
public:
    enum class State { Idle = 1, Pulling = 2, Refreshing = 3 };

    static constexpr double kDefaultHeight = 54;

    explicit RefreshHeader(double height = kDefaultHeight);

    void setRefreshingAction(std::function<void()> action) { m_refreshingAction = std::move(action); }
    // Puts the header above the content of `scrollView`, as wide as it, and follows its scrolling.
    void attachTo(kit::ScrollView& scrollView);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    // A finger drags the content down just past the header and lets go. A hidden header or one that
    // is refreshing does not react.
    void pull();
    // Starts refreshing from code, as a pull does.
    void beginRefreshing();
    void endRefreshing();

    std::string kindName() const override { return "RefreshHeader"; }

protected:
    // After every change of state (a change to the same state is none).
    virtual void stateDidChange(State previous);
    void describeDetails(std::vector<std::string>& details) const override;

private:
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void setState(State state);
    kit::ScrollView* scrollView() const;

    State m_state = State::Idle;
    std::function<void()> m_refreshingAction;
    kit::ObserverToken m_observation;
    // The release of a pull began refreshing: the bounce back stops where the header shows.
    bool m_holdOpen = false;
};

} // namespace platform
