#include "kit/ImageWorker.h"

#include "support/ManualRuntime.h"

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

class ImageWorkerTest : public support::ManualRuntimeTest {
protected:
    kit::ImageWorker worker{[this](kit::RunLoop::Task task) { loop().post(std::move(task)); }};
    std::vector<std::string> completed;

    bool waitUntil(const std::function<bool()>& done) {
        return loop().runUntil(done, std::chrono::seconds(10));
    }
    // A piece that completes on the loop by noting its name.
    kit::ImageWorker::Handle start(const std::string& name) {
        return worker.start([this, name]() -> kit::ImageWorker::Completion {
            return [this, name] { completed.push_back(name); };
        });
    }
};

TEST_F(ImageWorkerTest, PiecesCompleteOnTheLoopInTheOrderTheyStarted) {
    start("a");
    start("b");
    start("c");
    EXPECT_EQ(worker.pendingCount(), 3u);
    ASSERT_TRUE(waitUntil([&] { return worker.pendingCount() == 0; }));
    EXPECT_EQ(completed, (std::vector<std::string>{"a", "b", "c"}));
}

// The work of a view that has gone or now shows another address is not done at all when it has not begun,
// and what was done is not handed over.
TEST_F(ImageWorkerTest, ACancelledPieceNeitherRunsNorCompletes) {
    std::promise<void> begin;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> laterRan{false};
    kit::ImageWorker::Handle running = worker.start([&, released]() -> kit::ImageWorker::Completion {
        begin.set_value();
        released.wait();
        return [this] { completed.push_back("running"); };
    });
    kit::ImageWorker::Handle later = worker.start([&]() -> kit::ImageWorker::Completion {
        laterRan = true;
        return [this] { completed.push_back("later"); };
    });
    begin.get_future().wait();
    running.cancel();
    later.cancel();
    EXPECT_FALSE(running.isPending());
    EXPECT_EQ(worker.pendingCount(), 0u);
    release.set_value();
    start("after");
    ASSERT_TRUE(waitUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(completed, (std::vector<std::string>{"after"}));
    EXPECT_FALSE(laterRan);
}

TEST_F(ImageWorkerTest, NoCompletionRunsOnceTheWorkerIsGone) {
    bool ran = false;
    {
        // Destroyed at once, perhaps while the piece runs.
        kit::ImageWorker gone([this](kit::RunLoop::Task task) { loop().post(std::move(task)); });
        gone.start([&ran]() -> kit::ImageWorker::Completion { return [&ran] { ran = true; }; });
    }
    // The worker has ended: whatever it posted is queued by now.
    runPending();
    EXPECT_FALSE(ran);
}

} // namespace
