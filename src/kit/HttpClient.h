#pragma once

#include "kit/HttpPendingRequests.h"
#include "kit/HttpReplyGate.h"
#include "kit/HttpRequest.h"
#include "kit/HttpRequestHandle.h"
#include "kit/HttpResponse.h"
#include "kit/RunLoop.h"

#include <chrono>
#include <memory>

namespace kit {

class HttpTransferWorker;

// HTTP over libcurl. Transfers run on one worker thread; completions and progress are posted to the run
// loop and called there, in the order the transfers end. A request's time-out is a timer on the loop.
class HttpClient {
public:
    // A kept-alive connection idle longer than this opens afresh instead. Servers close idle connections
    // after a few seconds (5 s is common); a request sent while that close is on its way is lost, and the
    // once-only rule (HttpRequest::safeToResend) must then fail it. Requests in a burst still share a
    // connection. libcurl counts whole seconds, so reuse ends after 3 s idle at the latest.
    static constexpr std::chrono::seconds kMaxConnectionIdle{2};

    // A test may give a shorter `maxConnectionIdle`.
    explicit HttpClient(RunLoop& loop, std::chrono::seconds maxConnectionIdle = kMaxConnectionIdle);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Loop thread. `progress` gets received / expected bytes after each chunk; NaN when the reply announced
    // no size. A reply body kept in memory ends the request at once with a TooLarge error beyond 8 MiB.
    HttpRequestHandle send(HttpRequest request, HttpCompletion completion, HttpProgress progress = {});
    // The same, with the progress in bytes.
    HttpRequestHandle send(HttpRequest request, HttpCompletion completion, HttpByteProgress progress);
    // Requests sent and not yet completed, timed out or cancelled (tests wait for it to reach 0).
    std::size_t pendingCount() const { return m_pending->count(); }
    // What came off the wire, held back while the shell runs on a virtual clock (see HttpReplyGate).
    HttpReplyGate& replyGate() { return *m_gate; }

private:
    std::shared_ptr<HttpPendingRequests> m_pending;
    std::shared_ptr<HttpReplyGate> m_gate;
    // Declared last, destroyed first: its thread is joined before the handlers it reports to go away.
    std::unique_ptr<HttpTransferWorker> m_worker;
};

} // namespace kit
