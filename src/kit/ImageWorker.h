#pragma once

#include "kit/RunLoop.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kit {

// Work whose cost grows with a picture's size (reading, decoding, reducing) on one worker thread, so that
// the run loop never waits for it. Each piece of work returns what then runs on the loop; that part
// reaches the loop through `deliver` (RunLoop::post, or a gate that holds it until a script settles).
// Pieces run one at a time in the order they were started, so at most one picture is decoded at once.
class ImageWorker {
public:
    using Completion = std::function<void()>;
    using Work = std::function<Completion()>;
    using Deliver = std::function<void(RunLoop::Task)>;

    class Handle;

    explicit ImageWorker(Deliver deliver);
    // Drops the pieces not yet started and waits for the running one; no completion runs afterwards.
    ~ImageWorker();
    ImageWorker(const ImageWorker&) = delete;
    ImageWorker& operator=(const ImageWorker&) = delete;

    // Loop thread.
    Handle start(Work work);
    // Pieces started and neither cancelled nor completed on the loop yet.
    std::size_t pendingCount() const { return *m_pending; }

private:
    // Tests hold the pieces back from starting, to see what is dropped meanwhile.
    friend class ImageWorkerTestApi;

    struct Piece {
        Work work;
        std::atomic<bool> cancelled{false};
        bool settled = false;               // loop thread: counted out of pendingCount
        std::weak_ptr<std::size_t> pending; // expires with the worker
        void settle();
    };

    void run();

    Deliver m_deliver;
    std::shared_ptr<std::size_t> m_pending = std::make_shared<std::size_t>(0);
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Piece>> m_queue;
    bool m_quit = false;
    bool m_held = false;
    std::thread m_thread;
};

// One piece of work on the worker. Dropping the handle leaves it running; cancel() drops it, and a
// cancelled piece never completes on the loop (nor starts, when it has not yet). Loop thread only.
class ImageWorker::Handle {
public:
    Handle() = default;

    void cancel();
    // True until the piece has completed on the loop or was cancelled.
    bool isPending() const;

private:
    friend class ImageWorker;
    explicit Handle(std::shared_ptr<Piece> piece) : m_piece(std::move(piece)) {}

    std::shared_ptr<Piece> m_piece;
};

} // namespace kit
