#pragma once

#include "kit/Clock.h"
#include "kit/Timer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kit {

// The main thread: tasks and timers run here, one at a time. post() is the only entry that other
// threads may call. With a manual clock timers fire only through advance(), in the order of their
// fire times, and nothing ever waits in real time for a timer.
class RunLoop {
public:
    using Task = std::function<void()>;

    explicit RunLoop(Clock& clock);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    Clock& clock() const { return m_clock; }
    TimePoint now() const { return m_clock.now(); }

    // Thread-safe: queues a task for the loop's thread and wakes the loop.
    void post(Task task);

    // A timer the caller owns; it fires after `delay`, and again every `delay` when `repeats`.
    [[nodiscard]] Timer schedule(Seconds delay, Task task, bool repeats = false);
    // A one-shot timer the loop owns; the task should hold its targets weakly.
    void after(Seconds delay, Task task);

    // Runs queued tasks and due timers until none is left. Returns how many ran.
    int runPending();
    // Manual clock only: moves time forward, firing due timers at their own fire times. Throws
    // std::out_of_range (and moves nothing) when the time would pass the clock's range.
    void advance(Seconds duration);
    // Runs the loop until `done` holds or `realLimit` of wall time has passed, waiting for posts from
    // other threads (and, with a real clock, for timers). Returns whether `done` holds.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds realLimit);
    // Runs until stop() (real clock: timers fire as they fall due).
    void run();
    void stop();

    std::size_t pendingTimerCount() const;

private:
    struct Entry {
        std::weak_ptr<Timer::State> state;
        std::shared_ptr<Timer::State> owned; // set for after(): the loop keeps it alive
    };
    using Key = std::pair<TimePoint, std::uint64_t>;

    void addEntry(TimePoint at, Entry entry);
    bool runOneTask();
    bool fireOneTimerDueBy(TimePoint limit);
    std::optional<TimePoint> nextFireTime();
    void waitForPost(std::chrono::steady_clock::time_point deadline);

    Clock& m_clock;
    std::map<Key, Entry> m_timers;
    std::uint64_t m_sequence = 0;
    bool m_stopped = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Task> m_tasks;
};

} // namespace kit
