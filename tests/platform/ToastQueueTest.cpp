/*
 * Checks the shared toast queue: default duration and placement, the three positions, and per-host
 * queueing. It also checks tap dismissal and how toasts go away with their host. Each host has one
 * current toast and a waiting line. A toast's timer starts only when it comes up, and dismissing
 * it early brings up the next one. A fixed-width text measurer makes toast sizes, and so their
 * positions, exact.
 */
#include "platform/ToastQueue.h"

#include "kit/FixedWidthTextMeasurer.h"
#include "kit/TapGestureRecognizer.h"
#include "support/ManualRuntime.h"

namespace {

using platform::ToastPosition;
using platform::ToastQueue;

class ToastQueueTest : public support::ManualRuntimeTest {
protected:
    // Makes text size depend only on the font and character count, so the toast frames below can
    // be worked out.
    ToastQueueTest() { runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>()); }

    std::shared_ptr<platform::ToastView> current() const { return ToastQueue::shared().current(*screen); }
    static void tap(kit::View& view) {
        // Fires every tap recognizer on the view, whatever its position in the list.
        for (const auto& gesture : view.gestureRecognizers())
            if (auto tap = std::dynamic_pointer_cast<kit::TapGestureRecognizer>(gesture))
                tap->tap();
    }

    kit::ViewPtr screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
};

TEST_F(ToastQueueTest, ShowsThreeSecondsAtTheBottomByDefault) {
    auto toast = ToastQueue::shared().show(*screen, "安全区域设置失败");
    EXPECT_EQ(toast->superview(), screen.get());
    // The bottom edge sits 10 points above the 480-point host's bottom.
    EXPECT_DOUBLE_EQ(toast->frame().maxY(), 470);
    EXPECT_DOUBLE_EQ(toast->center().x, 160);
    // The default lifetime is 3 s: still up at 2.99 s, gone at 3 s, and then the host has no
    // current toast.
    advance(2.99);
    EXPECT_TRUE(toast->isShowing());
    advance(0.01);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(current(), nullptr);
}

TEST_F(ToastQueueTest, StandsAtTheAskedPlace) {
    struct Case {
        ToastPosition position;
        double expectedMidY;
    };
    // 16-point text in the fixed-width measurer: 16 high plus 10 padding above and below.
    const Case cases[] = {
        {ToastPosition::Top, 10 + 18}, {ToastPosition::Center, 240}, {ToastPosition::Bottom, 480 - 10 - 18}};
    for (const auto& c : cases) {
        auto host = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
        // Each case uses a new host, so no toast waits behind an earlier case's toast.
        auto toast = ToastQueue::shared().show(*host, "设置成功", kit::Seconds(3), c.position);
        EXPECT_DOUBLE_EQ(toast->center().y, c.expectedMidY) << static_cast<int>(c.position);
    }
}

TEST_F(ToastQueueTest, ToastsOfOneViewQueueOneBehindAnother) {
    auto first = ToastQueue::shared().show(*screen, "first", kit::Seconds(2));
    auto second = ToastQueue::shared().show(*screen, "second", kit::Seconds(3), ToastPosition::Top);
    EXPECT_TRUE(first->isShowing());
    EXPECT_FALSE(second->isShowing());
    // The second toast waits in the line and is not yet shown.
    EXPECT_EQ(ToastQueue::shared().waitingCount(*screen), 1u);
    advance(2);
    EXPECT_FALSE(first->isShowing());
    EXPECT_TRUE(second->isShowing());
    EXPECT_EQ(current(), second);
    // The second gets its whole time from when it came up.
    advance(2.99);
    EXPECT_TRUE(second->isShowing());
    advance(0.01);
    EXPECT_FALSE(second->isShowing());
}

TEST_F(ToastQueueTest, ToastsOfDifferentViewsShowAtTheSameTime) {
    auto other = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    auto here = ToastQueue::shared().show(*screen, "here");
    auto there = ToastQueue::shared().show(*other, "there");
    EXPECT_TRUE(here->isShowing());
    EXPECT_TRUE(there->isShowing());
}

TEST_F(ToastQueueTest, ATapDismissesTheCurrentToastAndTheNextComesUp) {
    auto first = ToastQueue::shared().show(*screen, "first");
    auto second = ToastQueue::shared().show(*screen, "second");
    // The tap at 1 s brings the second toast up with its own 3 s, so it ends at 4 s: up at 3.5 s,
    // gone at 4 s.
    advance(1);
    tap(*first);
    EXPECT_FALSE(first->isShowing());
    EXPECT_TRUE(second->isShowing());
    // The first one's timer is gone with the tap: it does not cut the second one short.
    advance(2.5);
    EXPECT_TRUE(second->isShowing());
    advance(0.5);
    EXPECT_FALSE(second->isShowing());
}

TEST_F(ToastQueueTest, AHostThatGoesAwayTakesItsToastsWithIt) {
    // The weak pointers show that the queue does not keep toasts alive once their host is gone.
    std::weak_ptr<platform::ToastView> first = ToastQueue::shared().show(*screen, "first");
    std::weak_ptr<platform::ToastView> waiting = ToastQueue::shared().show(*screen, "second");
    screen.reset();
    // The showing toast goes at once with its host.
    EXPECT_TRUE(first.expired());
    advance(10);
    auto other = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    ToastQueue::shared().show(*other, "later");
    // The waiting toast is gone too, by the time a later toast is shown on another host.
    EXPECT_TRUE(waiting.expired());
}

} // namespace
