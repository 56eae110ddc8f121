#pragma once

#include "kit/Clock.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// One HTTP request as the client sends it: the body is raw bytes, already encoded by the caller.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // When set, the reply body is streamed into this file instead of being kept in memory; a reply with a
    // status from 200 to 299 replaces the file, any other outcome leaves the file as it was.
    std::optional<std::filesystem::path> downloadPath;
    // With downloadPath: the body goes straight into that file and what arrived stays there when the
    // transfer breaks off or is cancelled. A 206 reply continues the file from where its Content-Range
    // starts (the caller sent a Range), any other 2xx reply starts it over; a reply outside 2xx leaves it
    // as it was.
    bool appendToDownload = false;
    // When set, a download whose body grows past this many bytes ends with an error as soon as it does,
    // and the file stays as it was.
    std::optional<std::size_t> maxDownloadBytes;
    // When set, a run-loop timer ends the request with a time-out error after this long.
    std::optional<Seconds> timeout;
    // When set, a run-loop timer ends the request with a time-out error once this long has passed without a
    // byte of the reply body arriving; each arrival starts it over, so a slow reply that keeps coming goes
    // on.
    std::optional<Seconds> idleTimeout;
    // A request that changes nothing on the server (a file, a picture, a page) may go out again on a fresh
    // connection when a kept-alive one dies after it went out and before any reply, as libcurl does by
    // itself. Any other request goes on the wire at most once: there it ends as a dropped connection.
    bool safeToResend = false;
};

} // namespace kit
