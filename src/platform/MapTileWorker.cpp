/*
 * Runs queued tasks on one thread in the order they were added. The destructor sets the stop flag
 * under the lock, wakes the thread and joins it. The thread checks the stop flag before the queue,
 * so queued tasks are dropped.
 */
#include "platform/MapTileWorker.h"

namespace platform {

MapTileWorker::MapTileWorker() : m_thread([this] { run(); }) {
}

MapTileWorker::~MapTileWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_added.notify_one();
    m_thread.join();
}

void MapTileWorker::add(Work work) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
    }
    m_added.notify_one();
}

void MapTileWorker::run() {
    for (;;) {
        Work work;
        {
            std::unique_lock lock(m_mutex);
            // The predicate guards against spurious wake-ups and against an add made before the
            // wait began.
            m_added.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs outside the lock, so add does not wait on a running task.
        work();
    }
}

} // namespace platform
