#pragma once

#include "kit/HttpClient.h"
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

    // From now on the server keeps its connections alive, and one idle connection to it waits in the HTTP
    // client's pool for the next request, as earlier requests leave one on a real line.
    void keepAConnectionAlive() {
        server.keepConnectionsAlive();
        kit::HttpRequest request;
        request.url = server.root() + "/keep-alive";
        auto answered = std::make_shared<bool>(false);
        runtime.http().send(std::move(request), [answered](const kit::HttpResponse&) { *answered = true; });
        ASSERT_TRUE(waitUntil([&] { return *answered; }));
    }

    TestApiServer server;
};

} // namespace support
