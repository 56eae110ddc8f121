#pragma once

#include "support/ApiSettings.h"
#include "support/ManualRuntime.h"
#include "support/TestApiServer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace support {

// Fixture base for code that talks to the API server: the manual-clock runtime, the test server, and
// settings whose API address is that server. (Header only: it needs the common library's AppSettings.)
class ApiServerTest : public ManualRuntimeTest {
protected:
    ApiServerTest() { installApiSettings(runtime, server.root()); }

    // Runs the loop until `done` holds, waiting in real time (at most `limit`) for replies to arrive.
    bool waitUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return loop().runUntil(done, limit);
    }

    TestApiServer server;
};

} // namespace support
