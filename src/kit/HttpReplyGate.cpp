#include "kit/HttpReplyGate.h"

namespace kit {

void HttpReplyGate::pass(RunLoop::Task task) {
    {
        std::lock_guard lock(m_mutex);
        if (m_holding) {
            m_held.push_back(std::move(task));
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
        held.swap(m_held);
    }
    for (auto& task : held)
        task();
    return held.size();
}

} // namespace kit
