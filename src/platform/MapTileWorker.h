#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One thread that runs the map tiles' file and decoding work in the order it was given, off the run
// loop; the work posts its result to the loop itself. Work still queued when the worker goes is dropped.
class MapTileWorker {
public:
    using Work = std::function<void()>;

    MapTileWorker();
    ~MapTileWorker();
    MapTileWorker(const MapTileWorker&) = delete;
    MapTileWorker& operator=(const MapTileWorker&) = delete;

    void add(Work work);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_added;
    std::deque<Work> m_queue;
    bool m_stopping = false;
    // Last, so that it starts once the rest is ready.
    std::thread m_thread;
};

} // namespace platform
