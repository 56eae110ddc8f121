/*
 * Runs queued tasks and timed callbacks on one thread. post() is the only entry guarded by the
 * mutex; timers live in a map ordered by fire time and then by scheduling sequence. runPending()
 * takes one task or one due timer per round until neither is left; run() and runUntil() sleep on
 * the condition variable between rounds, and advance() steps a manual clock from one fire time to
 * the next so each timer runs at its own time.
 */
#include "kit/RunLoop.h"

#include "kit/Duration.h"
#include "kit/Log.h"
#include "kit/ManualClock.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kit {

namespace {
TimePoint::duration toDuration(Seconds seconds) {
    return std::chrono::duration_cast<TimePoint::duration>(seconds);
}
} // namespace

RunLoop::RunLoop(Clock& clock) : m_clock(clock) {
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    // Notified after the lock is released, so the woken loop does not block straight away on the
    // mutex.
    m_posted.notify_all();
}

Timer RunLoop::schedule(Seconds delay, Task task, bool repeats) {
    // A repeating timer with no interval would add itself back at the same time, and runPending()
    // would never finish.
    if (repeats && delay <= Seconds(0))
        throw std::invalid_argument("RunLoop::schedule: a repeating timer needs a positive interval");
    auto state = std::make_shared<Timer::State>();
    state->task = std::move(task);
    state->interval = delay;
    state->repeats = repeats;
    // The entry holds the state only weakly: when the caller drops the returned Timer and nothing
    // else holds it, the entry is skipped.
    addEntry(now() + toDuration(delay), Entry{state, nullptr});
    return Timer(state);
}

void RunLoop::after(Seconds delay, Task task) {
    auto state = std::make_shared<Timer::State>();
    state->task = std::move(task);
    // The entry also owns the state, so the task stays alive until it fires.
    addEntry(now() + toDuration(delay), Entry{state, state});
}

void RunLoop::addEntry(TimePoint at, Entry entry) {
    // The sequence breaks ties: two timers due at the same instant fire in the order they were
    // scheduled.
    m_timers.emplace(Key{at, m_sequence++}, std::move(entry));
}

bool RunLoop::runOneTask() {
    Task task;
    {
        std::lock_guard lock(m_mutex);
        if (m_tasks.empty())
            return false;
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
    }
    // Runs outside the lock, so the task may post further tasks without deadlocking.
    task();
    return true;
}

bool RunLoop::fireOneTimerDueBy(TimePoint limit) {
    while (!m_timers.empty() && m_timers.begin()->first.first <= limit) {
        // Taken out of the map before its callback runs, so a callback that schedules or cancels
        // timers cannot disturb it; an expired or cancelled entry is dropped and the next one is
        // looked at.
        auto node = m_timers.extract(m_timers.begin());
        // Holding the state keeps the callback alive while it runs, even if it destroys its own Timer.
        std::shared_ptr<Timer::State> state = node.mapped().state.lock();
        if (!state || state->cancelled)
            continue;
        if (state->repeats)
            addEntry(node.key().first + toDuration(state->interval), Entry{state, nullptr});
        else
            state->fired = true;
        // A copy, so the running callback survives even if it replaces or clears its own task.
        auto task = state->task;
        if (task)
            task();
        return true;
    }
    return false;
}

int RunLoop::runPending() {
    int ran = 0;
    for (;;) {
        // One item per round, so tasks posted by a timer run before the next due timer fires.
        if (runOneTask() || fireOneTimerDueBy(now()))
            ++ran;
        else
            return ran;
    }
}

std::optional<TimePoint> RunLoop::nextFireTime() {
    while (!m_timers.empty()) {
        auto& entry = m_timers.begin()->second;
        auto state = entry.state.lock();
        if (state && !state->cancelled)
            return m_timers.begin()->first.first;
        // Expired and cancelled entries at the front are erased, so they never shorten a wait or
        // stop advance().
        m_timers.erase(m_timers.begin());
    }
    return std::nullopt;
}

void RunLoop::advance(Seconds duration) {
    auto* manual = dynamic_cast<ManualClock*>(&m_clock);
    if (!manual)
        throw std::logic_error("RunLoop::advance needs a manual clock");
    // The target is fixed before anything runs, so tasks that read the clock do not move it.
    const TimePoint target = Duration::after(now(), duration);
    runPending();
    while (auto next = nextFireTime()) {
        if (*next > target)
            break;
        // The clock never moves backwards: a timer already overdue runs at the current time.
        if (*next > now())
            manual->set(*next);
        runPending();
    }
    // With no timer left before the target, time still ends exactly there, and a last round runs
    // whatever fell due at it.
    manual->set(target);
    runPending();
}

// Waits for a post until `deadline`; with a real clock also no longer than until the next timer is due.
void RunLoop::waitForPost(std::chrono::steady_clock::time_point deadline) {
    if (dynamic_cast<ManualClock*>(&m_clock) == nullptr) {
        if (auto next = nextFireTime()) {
            // The distance to the next timer on the loop's clock is turned into a steady-clock
            // deadline.
            const auto untilTimer = std::chrono::steady_clock::now() + (*next - now());
            deadline = std::min(deadline, untilTimer);
        }
    }
    // Held log lines go out while nothing else is to be done, not in the middle of a reply's handling,
    // and a burst of them in one write.
    if (auto due = LogBatch::due()) {
        if (*due <= std::chrono::steady_clock::now())
            LogBatch::flush();
        else
            deadline = std::min(deadline, *due);
    }
    std::unique_lock lock(m_mutex);
    // The predicate guards against spurious wakeups; stop() also ends the wait.
    auto woken = [this] { return !m_tasks.empty() || m_stopped; };
    if (deadline == std::chrono::steady_clock::time_point::max())
        m_posted.wait(lock, woken);
    else
        m_posted.wait_until(lock, deadline, woken);
}

bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds realLimit) {
    const auto deadline = std::chrono::steady_clock::now() + realLimit;
    for (;;) {
        runPending();
        if (done())
            return true;
        // Checked after done(), so a condition met at the deadline still counts as success.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        waitForPost(deadline);
    }
}

void RunLoop::run() {
    {
        std::lock_guard lock(m_mutex);
        // Cleared so that a loop stopped earlier can run again.
        m_stopped = false;
    }
    for (;;) {
        runPending();
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped)
                return;
        }
        waitForPost(std::chrono::steady_clock::time_point::max());
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_posted.notify_all();
}

std::size_t RunLoop::pendingTimerCount() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : m_timers) {
        auto state = entry.state.lock();
        if (state && !state->cancelled)
            ++count;
    }
    return count;
}

} // namespace kit
