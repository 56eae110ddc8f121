/*
 * Tests kit::RunLoop driven by a ManualClock, whose time moves only through advance, plus one run
 * with the real clock. schedule returns a Timer handle: destroying or cancelling the handle
 * removes the timer, and isActive reports whether it can still fire. after schedules a one-shot
 * timer without a handle. post queues work from other threads, which runUntil then runs on the
 * calling thread until a predicate holds or a real-time limit passes.
 */
#include "kit/RunLoop.h"

#include "kit/ManualClock.h"
#include "kit/SystemClock.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    kit::ManualClock clock;
    // Declared after clock, so the clock is built before the loop that is constructed from it.
    kit::RunLoop loop{clock};
    std::vector<std::string> fired;

    // Each callback logs its name and the whole seconds elapsed since the clock's default start,
    // such as "tick@14".
    auto record(std::string name) {
        return [this, name] { fired.push_back(name + "@" + std::to_string(secondsSinceStart())); };
    }
    long secondsSinceStart() const {
        return std::chrono::duration_cast<std::chrono::seconds>(clock.now() -
                                                                kit::ManualClock::defaultStart())
            .count();
    }
};

// Due times are 5 (early and owned), 7 repeating, and 20. Advancing 19 seconds fires both 5-second
// timers in the order they were scheduled, then the repeat at 7 and 14. The next 2 seconds bring
// late@20 and then tick@21.
TEST_F(RunLoopTest, TimersFireInOrderAtTheirOwnTimesWhenTheClockAdvances) {
    auto late = loop.schedule(kit::Seconds(20), record("late"));
    auto early = loop.schedule(kit::Seconds(5), record("early"));
    auto repeating = loop.schedule(kit::Seconds(7), record("tick"), true);
    loop.after(kit::Seconds(5), record("owned"));

    loop.advance(kit::Seconds(19));
    EXPECT_EQ(fired, (std::vector<std::string>{"early@5", "owned@5", "tick@7", "tick@14"}));
    EXPECT_EQ(secondsSinceStart(), 19);

    loop.advance(kit::Seconds(2));
    EXPECT_EQ(fired.back(), "tick@21");
    EXPECT_EQ(fired[fired.size() - 2], "late@20");
    EXPECT_FALSE(late.isActive());
    EXPECT_TRUE(repeating.isActive());
}

TEST_F(RunLoopTest, DestroyedOrCancelledTimerNeverFires) {
    { auto dropped = loop.schedule(kit::Seconds(1), record("dropped")); }
    auto cancelled = loop.schedule(kit::Seconds(1), record("cancelled"));
    cancelled.cancel();
    loop.advance(kit::Seconds(5));
    EXPECT_TRUE(fired.empty());
    // Neither the dropped nor the cancelled timer is left pending in the loop.
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

// The repeating timer's handle lives in a unique_ptr that the callback resets while firing; the
// timer then fires only once over 3 seconds.
TEST_F(RunLoopTest, TimerMayDestroyItselfWhileFiring) {
    auto timer = std::make_unique<kit::Timer>();
    *timer = loop.schedule(
        kit::Seconds(1),
        [&] {
            timer.reset();
            fired.push_back("self-destroyed");
        },
        true);
    loop.advance(kit::Seconds(3));
    EXPECT_EQ(fired, std::vector<std::string>{"self-destroyed"});
}

TEST_F(RunLoopTest, TasksPostedFromOtherThreadsRunOnTheLoopInOrder) {
    std::vector<int> seen;
    // Only the loop thread touches seen, inside the posted tasks, and tasks from one thread run in
    // the order they were posted.
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            loop.post([&seen, i] { seen.push_back(i); });
    });
    EXPECT_TRUE(loop.runUntil([&] { return seen.size() == 100; }, std::chrono::seconds(10)));
    worker.join();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsRealLimit) {
    // The limit is measured in real time, so runUntil returns false even though the manual clock
    // never moves.
    EXPECT_FALSE(loop.runUntil([] { return false; }, std::chrono::milliseconds(20)));
}

TEST(RunLoopRealClockTest, RunStopsFromATimer) {
    kit::SystemClock clock;
    kit::RunLoop loop(clock);
    // A 10 ms one-shot timer on the real clock stops run; by the time run returns, the timer has
    // fired and is inactive.
    auto stopper = loop.schedule(kit::Seconds(0.01), [&] { loop.stop(); });
    loop.run();
    EXPECT_FALSE(stopper.isActive());
}

} // namespace
