#pragma once

#include "kit/HttpClient.h"
#include "kit/Runtime.h"
#include "support/TestApiServer.h"

#include <chrono>
#include <memory>

namespace support {

// From now on the server keeps its connections alive, and one idle connection to it waits in the runtime's
// HTTP client's pool for the next request, as earlier requests leave one on a real line. False when the
// request that leaves it got no answer.
inline bool keepAConnectionAlive(TestApiServer& server, kit::Runtime& runtime) {
    server.keepConnectionsAlive();
    kit::HttpRequest request;
    request.url = server.root() + "/keep-alive";
    auto answered = std::make_shared<bool>(false);
    runtime.http().send(std::move(request), [answered](const kit::HttpResponse&) { *answered = true; });
    return runtime.loop().runUntil([&] { return *answered; }, std::chrono::seconds(10));
}

} // namespace support
