#pragma once

#include "kit/ImageWorker.h"

#include <mutex>

namespace kit {

// Holds a picture worker's pieces back from starting until released, so that a test sees what is dropped
// while they wait, as when the worker is busy with a large picture.
class ImageWorkerTestApi {
public:
    static void hold(ImageWorker& worker) { setHeld(worker, true); }
    static void release(ImageWorker& worker) { setHeld(worker, false); }

private:
    static void setHeld(ImageWorker& worker, bool held) {
        {
            std::lock_guard lock(worker.m_mutex);
            worker.m_held = held;
        }
        worker.m_wake.notify_one();
    }
};

} // namespace kit
