#pragma once

#include "kit/HttpResponse.h"
#include "kit/HttpTransferProgress.h"
#include "kit/RunLoop.h"
#include "kit/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace kit {

using HttpCompletion = std::function<void(const HttpResponse&)>;
using HttpProgress = std::function<void(double fraction)>;
using HttpByteProgress = std::function<void(const HttpTransferProgress& progress)>;

// The run-loop side of the HTTP client: each request's handlers and time-out timers. The first of reply,
// time-out and cancel settles a request; whatever arrives for it afterwards is dropped. Loop thread only.
class HttpPendingRequests : public std::enable_shared_from_this<HttpPendingRequests> {
public:
    using Id = std::uint64_t;
    using AbortTransfer = std::function<void(Id)>;

    HttpPendingRequests(RunLoop& loop, AbortTransfer abortTransfer);

    // Held by a shared pointer: the time-out timers refer to this object weakly. `timeout` counts from now,
    // `idleTimeout` from now and again from each progress report.
    Id add(HttpCompletion completion, HttpByteProgress progress, std::optional<Seconds> timeout,
           std::optional<Seconds> idleTimeout = std::nullopt);

    void complete(Id id, const HttpResponse& response);
    void progress(Id id, const HttpTransferProgress& progress);
    void cancel(Id id);
    bool isPending(Id id) const { return m_requests.count(id) != 0; }
    std::size_t count() const { return m_requests.size(); }

private:
    struct Request {
        HttpCompletion completion;
        HttpByteProgress progress;
        Timer timeout;
        std::optional<Seconds> idleAfter;
        TimePoint lastArrival;
        // One timer, moved on when it fires early: arrivals only note their time.
        Timer idle;
    };

    void timeOut(Id id, const std::string& why);
    void scheduleIdleCheck(Id id, Request& request, Seconds after);
    void checkIdle(Id id);

    RunLoop& m_loop;
    AbortTransfer m_abortTransfer;
    std::unordered_map<Id, Request> m_requests;
    Id m_nextId = 1;
};

} // namespace kit
