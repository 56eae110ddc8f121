#pragma once

#include "kit/HttpResponse.h"
#include "kit/HttpTransferProgress.h"
#include "kit/RunLoop.h"
#include "kit/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace kit {

using HttpCompletion = std::function<void(const HttpResponse&)>;
using HttpProgress = std::function<void(double fraction)>;
using HttpByteProgress = std::function<void(const HttpTransferProgress& progress)>;

// The run-loop side of the HTTP client: each request's handlers and time-out timer. The first of reply,
// time-out and cancel settles a request; whatever arrives for it afterwards is dropped. Loop thread only.
class HttpPendingRequests : public std::enable_shared_from_this<HttpPendingRequests> {
public:
    using Id = std::uint64_t;
    using AbortTransfer = std::function<void(Id)>;

    HttpPendingRequests(RunLoop& loop, AbortTransfer abortTransfer);

    // Held by a shared pointer: the time-out timer refers to this object weakly.
    Id add(HttpCompletion completion, HttpByteProgress progress, std::optional<Seconds> timeout);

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
    };

    void timeOut(Id id, Seconds after);

    RunLoop& m_loop;
    AbortTransfer m_abortTransfer;
    std::unordered_map<Id, Request> m_requests;
    Id m_nextId = 1;
};

} // namespace kit
