/*
 * Shows notice views over a 320 by 480 screen while a manual runtime advances the clock by hand.
 * The tests check that a notice sits centred where it was asked and removes itself once its own
 * 2.9 seconds are over, even when another notice came later. They also check that it is freed with
 * its host without leaving a timer, that the host's outline quotes its text, and that a very long
 * text is sized only by its bounded start.
 */
#include "platform/NoticeView.h"

#include "kit/TextBound.h"
#include "support/ManualRuntime.h"

namespace {

class NoticeViewTest : public support::ManualRuntimeTest {
protected:
    std::shared_ptr<platform::NoticeView> notice(const std::string& text) {
        auto view = std::make_shared<platform::NoticeView>(nullptr, text);
        // The point (160, 240) is the middle of the 320 by 480 screen. The screen holds the view
        // as a subview, and the returned pointer lets a test keep it too.
        view->showIn(*screen, {160, 240}, kit::Seconds(2.9));
        return view;
    }

    kit::ViewPtr screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
};

TEST_F(NoticeViewTest, StaysItsTimeCentredAndLeavesAfterIt) {
    auto shown = notice("密码不能为空");
    EXPECT_EQ(shown->superview(), screen.get());
    EXPECT_EQ(shown->center(), (kit::Point{160, 240}));
    // At 2.89 s the notice is 0.01 s short of its 2.9 s time and still showing; the next 0.01 s
    // reaches the end, and the notice leaves the screen.
    advance(2.89);
    EXPECT_TRUE(shown->isShowing());
    advance(0.01);
    EXPECT_EQ(shown->superview(), nullptr);
    EXPECT_TRUE(screen->subviews().empty());
}

TEST_F(NoticeViewTest, LeavesAfterItsOwnTimeEvenWhenAnotherCameMeanwhile) {
    auto first = notice("first");
    advance(1.0);
    auto second = notice("second");
    EXPECT_EQ(screen->subviews().size(), 2u);
    // The first notice is now at 1.0 + 1.9 = 2.9 s and leaves, while the second has had only 1.9
    // s; it needs 1.0 s more, which the next advance gives.
    advance(1.9);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), screen.get());
    advance(1.0);
    EXPECT_EQ(second->superview(), nullptr);
}

TEST_F(NoticeViewTest, GoesAwayWithItsHostWithoutFiring) {
    // Only a weak pointer is kept, so once the screen is gone nothing else may hold the notice,
    // and its pending timer must not hold it either.
    std::weak_ptr<platform::NoticeView> shown = notice("gone");
    screen.reset();
    EXPECT_TRUE(shown.expired());
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
}

TEST_F(NoticeViewTest, DescribesItsText) {
    auto shown = notice("没有数据哦！");
    EXPECT_NE(screen->outline().find("NoticeView"), std::string::npos);
    EXPECT_NE(screen->outline().find("\"没有数据哦！\""), std::string::npos);
}

} // namespace

namespace {

// A refusal's "msg" of 100 000 line breaks held the screen for half a minute: only the start of a long
// text is laid out, as far as the kit lays out any text.
TEST_F(NoticeViewTest, ALongMessageIsSizedByItsBoundedStart) {
    const std::string lines(10'000, '\n');
    const auto longNotice = notice(lines);
    const auto boundedNotice = notice(kit::TextBound::bounded(lines));
    EXPECT_EQ(longNotice->frame(), boundedNotice->frame());
    // The bound is 2 × kMaxCharacters lines of 20 points each, far below what 10 000 laid-out line
    // breaks would need.
    EXPECT_LT(longNotice->frame().height, 2 * kit::TextBound::kMaxCharacters * 20);
}

} // namespace
