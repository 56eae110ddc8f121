/*
 * Guards the holding flag and the held queue with one mutex, because pass() comes from worker
 * threads while the rest runs on the loop. Held tasks run outside the lock, so a task may itself
 * pass, hold or deliver.
 */
#include "kit/HttpReplyGate.h"

namespace kit {

void HttpReplyGate::pass(RunLoop::Task task) {
    {
        std::lock_guard lock(m_mutex);
        if (m_holding) {
            m_held.push_back(std::move(task));
            // While holding, an empty task is still posted so the loop wakes up and can notice
            // that something is held.
            task = [] {};
        }
    }
    m_loop.post(std::move(task));
}

void HttpReplyGate::setHolding(bool holding) {
    {
        std::lock_guard lock(m_mutex);
        m_holding = holding;
    }
    // Opening the gate runs at once everything that was held, in arrival order.
    if (!holding)
        deliverHeld();
}

bool HttpReplyGate::hasHeld() const {
    std::lock_guard lock(m_mutex);
    return !m_held.empty();
}

std::size_t HttpReplyGate::deliverHeld() {
    std::deque<RunLoop::Task> held;
    {
        std::lock_guard lock(m_mutex);
        // The queue is swapped out first, so tasks passed while these run wait for the next
        // delivery instead of joining this one.
        held.swap(m_held);
    }
    for (auto& task : held)
        task();
    return held.size();
}

std::size_t HttpReplyGate::heldCount() const {
    std::lock_guard lock(m_mutex);
    return m_held.size();
}

bool HttpReplyGate::deliverOldest() {
    return deliverOne(true);
}

bool HttpReplyGate::deliverNewest() {
    return deliverOne(false);
}

bool HttpReplyGate::deliverOne(bool oldest) {
    RunLoop::Task task;
    {
        std::lock_guard lock(m_mutex);
        if (m_held.empty())
            return false;
        // Oldest is the front of the queue and newest the back; the other held tasks keep their
        // order.
        if (oldest) {
            task = std::move(m_held.front());
            m_held.pop_front();
        } else {
            task = std::move(m_held.back());
            m_held.pop_back();
        }
    }
    task();
    return true;
}

} // namespace kit
