#pragma once

#include "kit/HttpClient.h"
#include "support/ApiSettings.h"
#include "support/KeptAliveConnection.h"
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

    // From now on the server keeps its connections alive, and one idle connection to it waits in the HTTP
    // client's pool for the next request, as earlier requests leave one on a real line.
    void keepAConnectionAlive() { ASSERT_TRUE(support::keepAConnectionAlive(server, runtime)); }

    TestApiServer server;
};

} // namespace support
