/*
 * Tests tap, swipe and long-press recognisers through their direct trigger methods and the
 * hand-driven clock. attach() adds a target that records the recogniser's state at each call, then
 * puts the recogniser on a shared 320x480 view. states therefore lists every firing in order, and
 * staying empty means nothing fired.
 */
#include "kit/LongPressGestureRecognizer.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/View.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using State = kit::GestureRecognizer::State;

class GestureRecognizerTest : public support::ManualRuntimeTest {
protected:
    template <class Recognizer> std::shared_ptr<Recognizer> attach(std::shared_ptr<Recognizer> recognizer) {
        recognizer->addTarget([this](kit::GestureRecognizer& g) { states.push_back(g.state()); });
        view->addGestureRecognizer(recognizer);
        return recognizer;
    }

    kit::ViewPtr view = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    std::vector<State> states;
};

TEST_F(GestureRecognizerTest, TapFiresWhenTheRequiredTapsArrive) {
    // A two-tap recogniser ignores a single tap; tap(2) fires once as Ended, and the state is
    // Possible again afterwards.
    auto doubleTap = attach(std::make_shared<kit::TapGestureRecognizer>(2));
    doubleTap->tap();
    EXPECT_TRUE(states.empty());
    doubleTap->tap(2);
    EXPECT_EQ(states, std::vector<State>{State::Ended});
    EXPECT_EQ(doubleTap->state(), State::Possible);
}

TEST_F(GestureRecognizerTest, SwipeFiresOnlyInItsDirections) {
    // A default swipe recogniser fires for Right but not Left. After setDirection, Down also
    // fires, two firings in all, and kindName lists both set directions.
    auto back = attach(std::make_shared<kit::SwipeGestureRecognizer>());
    back->swipe(kit::SwipeDirection::Left);
    EXPECT_TRUE(states.empty());
    back->swipe(kit::SwipeDirection::Right);
    back->setDirection(kit::SwipeDirection::Up | kit::SwipeDirection::Down);
    back->swipe(kit::SwipeDirection::Down);
    EXPECT_EQ(states.size(), 2u);
    EXPECT_EQ(back->kindName(), "swipe up down");
}

TEST_F(GestureRecognizerTest, LongPressBeginsAfterItsMinimumDurationAndEndsOnLift) {
    auto press = attach(std::make_shared<kit::LongPressGestureRecognizer>(0.8));
    press->touchDown();
    // Lifted at 0.7 s of the 0.8 s minimum, the press never begins, even after another second.
    advance(0.7);
    press->touchUp();
    advance(1);
    EXPECT_TRUE(states.empty()) << "lifted too early";

    press->touchDown();
    // Began fires at exactly 0.8 s, holding 5 s longer adds nothing, and the lift adds Ended.
    advance(0.8);
    EXPECT_EQ(states, std::vector<State>{State::Began});
    advance(5);
    press->touchUp();
    EXPECT_EQ(states, (std::vector<State>{State::Began, State::Ended}));
    EXPECT_EQ(press->state(), State::Possible);

    // longPress() plays the whole gesture, adding Began and Ended for four states in all.
    press->longPress();
    EXPECT_EQ(states.size(), 4u);
}

TEST_F(GestureRecognizerTest, DisabledOrDetachedRecognisersDoNotFire) {
    auto tap = attach(std::make_shared<kit::TapGestureRecognizer>());
    auto press = attach(std::make_shared<kit::LongPressGestureRecognizer>());
    // Neither the disabled tap nor the press taken off the view adds any state, whether held past
    // its minimum or triggered directly.
    tap->setEnabled(false);
    tap->tap();
    view->removeGestureRecognizer(press.get());
    press->touchDown();
    advance(1);
    press->longPress();
    EXPECT_TRUE(states.empty());
}

// A swipe back pops the screen whose view holds the recogniser.
TEST_F(GestureRecognizerTest, AnActionThatReleasesTheViewIsSafe) {
    // After swipe.reset() the view holds the only owning reference, and finger is a raw pointer to
    // the recogniser. The first target resets view; the test requires the second target still to
    // run once and to see view() as nullptr.
    auto swipe = std::make_shared<kit::SwipeGestureRecognizer>();
    kit::SwipeGestureRecognizer* finger = swipe.get();
    int fired = 0;
    swipe->addTarget([&](kit::GestureRecognizer&) { view.reset(); });
    swipe->addTarget([&](kit::GestureRecognizer& g) {
        ++fired;
        EXPECT_EQ(g.view(), nullptr);
    });
    view->addGestureRecognizer(swipe);
    swipe.reset();
    finger->swipe(kit::SwipeDirection::Right);
    EXPECT_EQ(fired, 1);
}

} // namespace
