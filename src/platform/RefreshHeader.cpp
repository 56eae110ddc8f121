/*
 * A pull-to-refresh header that sits just above the scroll view's content and observes its
 * scrolling. While a finger drags, the content offset switches it between Idle and Pulling.
 * Releasing while Pulling begins Refreshing, which grows the top content inset by the header's
 * height so the header stays visible. Leaving Refreshing shrinks the inset again. m_holdOpen
 * covers the bounce after a decelerating release so that the content settles at the grown inset.
 */
#include "platform/RefreshHeader.h"

#include "kit/TouchTrace.h"

namespace platform {

RefreshHeader::RefreshHeader(double height) : kit::View(kit::Rect{0, -height, 0, height}) {
}

void RefreshHeader::attachTo(kit::ScrollView& scrollView) {
    // The width comes from the scroll view, and y = −height puts the header's bottom edge at the
    // content's top.
    setFrame({0, -frame().height, scrollView.bounds().width, frame().height});
    scrollView.addSubview(shared_from_this());
    // A finger pulls the list down even when it is at its top or shorter than the screen.
    scrollView.setAlwaysBounceVertical(true);
    // The token is kept so that the observation lasts as long as the header holds it.
    m_observation = scrollView.addScrollObserver(*this);
}

kit::ScrollView* RefreshHeader::scrollView() const {
    return dynamic_cast<kit::ScrollView*>(superview());
}

void RefreshHeader::pull() {
    kit::ScrollView* scroll = scrollView();
    if (!scroll)
        return;
    // The target is one unit past the Pulling threshold: with inset top 0 and height 54, y = −55.
    // The drag is the difference from the current offset.
    const double beyond = -(scroll->contentInset().top + frame().height + 1);
    scroll->drag({0, beyond - scroll->contentOffset().y});
}

void RefreshHeader::scrollViewDidScroll(kit::ScrollView& scroll) {
    // This is the first scroll after a decelerating release began refreshing. If the content has
    // bounced above the header's opening, it is set back to −inset.top, and only once.
    if (m_holdOpen && !scroll.isDragging()) {
        m_holdOpen = false;
        const kit::Point offset = scroll.contentOffset();
        if (offset.y > -scroll.contentInset().top)
            scroll.setContentOffset({offset.x, -scroll.contentInset().top});
        return;
    }
    if (!scroll.isDragging() || isHidden() || isRefreshing())
        return;
    // With inset top 0 and height 54, an offset of −55 is Pulling and −54 is Idle.
    const bool beyond = scroll.contentOffset().y < -(scroll.contentInset().top + frame().height);
    setState(beyond ? State::Pulling : State::Idle);
}

void RefreshHeader::scrollViewDidEndDragging(kit::ScrollView& scroll, bool willDecelerate) {
    if (m_state != State::Pulling)
        return;
    // Said before the action runs: a refresh that finishes at once leaves no state to read afterwards.
    kit::TouchTrace::note("refresh began on " + scroll.describe());
    beginRefreshing();
    // Only a release that keeps moving needs holding. If the action already ended the refresh,
    // nothing is held.
    m_holdOpen = willDecelerate && isRefreshing();
}

void RefreshHeader::beginRefreshing() {
    if (isRefreshing())
        return;
    // Keeps this header alive until the action returns, even if the action drops its last other
    // owner.
    auto protector = shared_from_this();
    setState(State::Refreshing);
    if (m_refreshingAction)
        m_refreshingAction();
}

void RefreshHeader::endRefreshing() {
    // Cleared so that a later scroll does not snap to an inset that has been removed.
    m_holdOpen = false;
    setState(State::Idle);
}

void RefreshHeader::setState(State state) {
    if (state == m_state)
        return;
    const State previous = m_state;
    m_state = state;
    kit::ScrollView* scroll = scrollView();
    if (scroll && (state == State::Refreshing || previous == State::Refreshing)) {
        kit::EdgeInsets inset = scroll->contentInset();
        // The inset changes only on entering or leaving Refreshing; moving between Idle and
        // Pulling leaves it alone. With height 54, an inset of 0 becomes 54 and later returns to
        // 0.
        inset.top += state == State::Refreshing ? frame().height : -frame().height;
        scroll->setContentInset(inset);
        const kit::Point offset = scroll->contentOffset();
        // Entering Refreshing always scrolls to show the header. Leaving it moves the content only
        // when it sits lower than the smaller inset allows, so an offset of −54 becomes 0.
        if (state == State::Refreshing || offset.y < -inset.top)
            scroll->setContentOffset({offset.x, -inset.top});
    }
    // Runs after the inset and offset are updated, so subclasses see the final layout.
    stateDidChange(previous);
}

void RefreshHeader::stateDidChange(State) {
}

void RefreshHeader::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    static const char* const names[] = {"", "idle", "pulling", "refreshing"};
    // The states start at 1, so the index equals the enum value and slot 0 goes unused.
    details.push_back(names[static_cast<int>(m_state)]);
}

} // namespace platform
