#include "platform/RefreshHeader.h"

namespace platform {

RefreshHeader::RefreshHeader(double height) : kit::View(kit::Rect{0, -height, 0, height}) {
}

void RefreshHeader::attachTo(kit::ScrollView& scrollView) {
    setFrame({0, -frame().height, scrollView.bounds().width, frame().height});
    scrollView.addSubview(shared_from_this());
}

kit::ScrollView* RefreshHeader::scrollView() const {
    return dynamic_cast<kit::ScrollView*>(superview());
}

void RefreshHeader::pull() {
    if (isHidden() || !scrollView() || isRefreshing())
        return;
    setState(State::Pulling);
    beginRefreshing();
}

void RefreshHeader::beginRefreshing() {
    if (isRefreshing())
        return;
    auto protector = shared_from_this();
    setState(State::Refreshing);
    if (m_refreshingAction)
        m_refreshingAction();
}

void RefreshHeader::endRefreshing() {
    setState(State::Idle);
}

void RefreshHeader::setState(State state) {
    if (state == m_state)
        return;
    const State previous = m_state;
    m_state = state;
    if (kit::ScrollView* scroll = scrollView()) {
        kit::EdgeInsets inset = scroll->contentInset();
        if (state == State::Refreshing)
            inset.top += frame().height;
        else if (previous == State::Refreshing)
            inset.top -= frame().height;
        scroll->setContentInset(inset);
        const kit::Point offset = scroll->contentOffset();
        if (state == State::Refreshing || offset.y < -inset.top)
            scroll->setContentOffset({offset.x, -inset.top});
    }
    stateDidChange(previous);
}

void RefreshHeader::stateDidChange(State) {
}

void RefreshHeader::describeDetails(std::vector<std::string>& details) const {
    kit::View::describeDetails(details);
    static const char* const names[] = {"", "idle", "pulling", "refreshing"};
    details.push_back(names[static_cast<int>(m_state)]);
}

} // namespace platform
