#include "kit/Animation.h"

#include "support/ManualRuntime.h"

#include <stdexcept>

namespace {

using kit::Animation;
using kit::Rect;

class AnimationTest : public support::ManualRuntimeTest {};

TEST_F(AnimationTest, EndStateIsSetAtOnceAndTheCompletionRunsOnlyAfterTheDuration) {
    auto view = std::make_shared<kit::View>(Rect{0, 0, 10, 10});
    int completions = 0;
    Animation::animate(
        0.3,
        [&] {
            view->setFrame({0, 100, 10, 10});
        },
        [&](bool finished) {
            EXPECT_TRUE(finished);
            ++completions;
        });
    EXPECT_EQ(view->frame(), (Rect{0, 100, 10, 10}));
    runPending();
    advance(0.29);
    EXPECT_EQ(completions, 0);
    advance(0.02);
    EXPECT_EQ(completions, 1);
    advance(1);
    EXPECT_EQ(completions, 1);

    Animation::animate(
        0, [] {}, [&](bool) { ++completions; });
    EXPECT_EQ(completions, 1) << "even without a duration the completion comes on a later turn";
    runPending();
    EXPECT_EQ(completions, 2);
}

TEST_F(AnimationTest, TransitionPutsTheNewViewInTheOldOnesPlace) {
    auto container = std::make_shared<kit::View>(Rect{0, 0, 100, 100});
    auto below = std::make_shared<kit::View>();
    auto from = std::make_shared<kit::View>();
    auto above = std::make_shared<kit::View>();
    auto to = std::make_shared<kit::View>();
    for (const auto& view : {below, from, above})
        container->addSubview(view);
    bool completed = false;
    Animation::transition(from, to, 0.5, [&](bool) { completed = true; });
    EXPECT_EQ(container->subviews(), (std::vector<kit::ViewPtr>{below, to, above}));
    EXPECT_EQ(from->superview(), nullptr);
    EXPECT_FALSE(completed);
    advance(0.51);
    EXPECT_TRUE(completed);
    EXPECT_THROW(Animation::transition(from, to, 0.5), std::invalid_argument) << "from is in no superview";
}

} // namespace
