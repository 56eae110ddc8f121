/*
 * Runs pieces of work one at a time on a single thread, taken in order from a queue that a mutex
 * guards. Each piece's returned completion is wrapped and handed to the deliver function. On the
 * loop, the wrapper drops the piece if it was cancelled or settled, or if the worker is gone. The
 * shared pending count is lowered exactly once per piece by settle, through a weak pointer that
 * expires with the worker.
 */
#include "kit/ImageWorker.h"

namespace kit {

// The settled flag keeps cancel and delivery from both decrementing. Once the worker is destroyed,
// lock fails and nothing is counted.
void ImageWorker::Piece::settle() {
    if (settled)
        return;
    settled = true;
    if (const auto count = pending.lock())
        --*count;
}

// m_thread is the last member, so the thread starts only after the queue, mutex and count are
// initialised.
ImageWorker::ImageWorker(Deliver deliver) : m_deliver(std::move(deliver)), m_thread([this] { run(); }) {
}

ImageWorker::~ImageWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        // Queued pieces are dropped under the lock. A running piece is not interrupted; join waits
        // for it.
        m_queue.clear();
    }
    m_wake.notify_one();
    m_thread.join();
}

ImageWorker::Handle ImageWorker::start(Work work) {
    auto piece = std::make_shared<Piece>();
    piece->work = std::move(work);
    piece->pending = m_pending;
    ++*m_pending;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(piece);
    }
    m_wake.notify_one();
    return Handle(std::move(piece));
}

void ImageWorker::run() {
    for (;;) {
        std::shared_ptr<Piece> piece;
        {
            std::unique_lock lock(m_mutex);
            // Quit wins even when pieces are still queued. While m_held is set, nothing is taken.
            m_wake.wait(lock, [this] { return m_quit || (!m_held && !m_queue.empty()); });
            if (m_quit)
                return;
            piece = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // A piece cancelled before it starts never runs its work.
        if (piece->cancelled)
            continue;
        Completion completion = piece->work();
        // The piece's work and what it captured are let go here, not on the loop.
        piece->work = nullptr;
        m_deliver([piece, completion = std::move(completion)] {
            // A piece whose worker has gone (its owner with it) or that was cancelled meanwhile is dropped.
            if (piece->cancelled || piece->settled || piece->pending.expired())
                return;
            piece->settle();
            if (completion)
                completion();
        });
    }
}

void ImageWorker::Handle::cancel() {
    if (!m_piece)
        return;
    m_piece->cancelled = true;
    m_piece->settle();
}

bool ImageWorker::Handle::isPending() const {
    return m_piece && !m_piece->settled && !m_piece->cancelled;
}

} // namespace kit
