#pragma once

#include "platform/MapTileSource.h"

namespace platform {

// The tile source's picture worker, for tests that hold its work back.
class MapTileSourceTestApi {
public:
    static kit::ImageWorker& worker(MapTileSource& source) { return source.m_worker; }
};

} // namespace platform
