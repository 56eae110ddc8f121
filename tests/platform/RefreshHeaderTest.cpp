/*
 * Checks the pull-to-refresh header's geometry and state machine on a scroll view. A subclass
 * records every state the header enters, so the tests can check the order Idle → Pulling →
 * Refreshing → Idle. It also checks that repeated pulls or ends change nothing. Pulling runs the
 * refreshing action once, and ending the refresh restores the scroll view's inset and offset.
 */
#include "platform/RefreshHeader.h"

#include "support/ManualRuntime.h"

#include <vector>

namespace {

using platform::RefreshHeader;
using State = RefreshHeader::State;

// A header that notes its states, as a subclass drawing its own spinner would follow them.
class NotingHeader : public RefreshHeader {
public:
    // A header 20 points tall, so pulls must pass 20 points to trigger.
    NotingHeader() : RefreshHeader(20) {}
    std::vector<State> seen;

protected:
    // Reads `state()` rather than the argument, which relies on the new state already being set
    // when the hook runs.
    void stateDidChange(State) override { seen.push_back(state()); }
};

class RefreshHeaderTest : public support::ManualRuntimeTest {
protected:
    RefreshHeaderTest() {
        // The header must be attached before it can follow the scroll view's drags.
        header->attachTo(*scroll);
        header->setRefreshingAction([this] { ++refreshes; });
    }

    std::shared_ptr<kit::ScrollView> scroll = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 320, 400});
    std::shared_ptr<NotingHeader> header = std::make_shared<NotingHeader>();
    int refreshes = 0;
};

TEST_F(RefreshHeaderTest, SitsAboveTheContent) {
    EXPECT_EQ(header->superview(), scroll.get());
    // The header spans the scroll view's width and sits entirely above the content origin.
    EXPECT_EQ(header->frame(), (kit::Rect{0, -20, 320, 20}));
    EXPECT_EQ(header->state(), State::Idle);
}

TEST_F(RefreshHeaderTest, APullRefreshesOnceUntilEnded) {
    header->pull();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(header->seen, (std::vector<State>{State::Pulling, State::Refreshing}));
    // While refreshing, the top inset grows by the header's height and the offset holds the header
    // in view.
    EXPECT_DOUBLE_EQ(scroll->contentInset().top, 20);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -20);
    // A pull during a refresh neither runs the action again nor records a state.
    header->pull();
    EXPECT_EQ(refreshes, 1);
    header->endRefreshing();
    EXPECT_EQ(header->state(), State::Idle);
    EXPECT_DOUBLE_EQ(scroll->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    header->endRefreshing(); // the same state again: no change
    // Pulling, Refreshing and Idle only, since the repeated end did not call the hook.
    EXPECT_EQ(header->seen.size(), 3u);
    header->pull();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RefreshHeaderTest, FollowsAFingerThatDragsTheContent) {
    // A drag of 15 points stays inside the 20-point header and triggers nothing, while 21 points
    // passes it.
    scroll->drag({0, -15});
    EXPECT_EQ(header->state(), State::Idle); // not past the header: nothing
    scroll->drag({0, -21});
    EXPECT_EQ(header->state(), State::Refreshing);
    EXPECT_EQ(refreshes, 1);
    // The bounce back stops with the header in view.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -20);
    header->endRefreshing();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(RefreshHeaderTest, AHiddenHeaderCannotBePulled) {
    // Hidden headers ignore pulls completely, so they record no states either.
    header->setHidden(true);
    header->pull();
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(header->state(), State::Idle);
}

} // namespace
