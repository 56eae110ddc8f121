/*
 * Keeps each request's handlers and timers on the loop thread, keyed by a counting id. A request
 * leaves the table when complete, cancel or timeOut settles it, and later reports for that id find
 * nothing. A time-out aborts the worker's transfer and completes the request with a TimedOut
 * error. Timers refer to the table weakly, so one that fires after the table is gone does nothing.
 */
#include "kit/HttpPendingRequests.h"

#include <sstream>

namespace kit {

namespace {

std::string secondsText(Seconds seconds) {
    std::ostringstream text;
    // Seconds as the bare count with " s" after it, for time-out messages.
    text << seconds.count() << " s";
    return text.str();
}

} // namespace

HttpPendingRequests::HttpPendingRequests(RunLoop& loop, AbortTransfer abortTransfer)
    : m_loop(loop), m_abortTransfer(std::move(abortTransfer)) {
}

HttpPendingRequests::Id HttpPendingRequests::add(HttpCompletion completion, HttpByteProgress progress,
                                                 std::optional<Seconds> timeout,
                                                 std::optional<Seconds> idleTimeout) {
    // Ids count up from 1, so a default handle's id 0 matches no request.
    const Id id = m_nextId++;
    Request& request = m_requests[id];
    request.completion = std::move(completion);
    request.progress = std::move(progress);
    if (timeout) {
        // The limit is captured to name it in the message.
        request.timeout = m_loop.schedule(*timeout, [weak = weak_from_this(), id, after = *timeout] {
            if (auto requests = weak.lock())
                requests->timeOut(id, "no reply within " + secondsText(after));
        });
    }
    if (idleTimeout) {
        request.idleAfter = idleTimeout;
        // The idle clock starts at add, so a reply that never sends a byte also times out after
        // idleTimeout.
        request.lastArrival = m_loop.now();
        scheduleIdleCheck(id, request, *idleTimeout);
    }
    return id;
}

void HttpPendingRequests::complete(Id id, const HttpResponse& response) {
    // Extracting first settles the request before its completion runs: the completion may send or
    // cancel requests, and a second complete for the id does nothing. Both timers are cancelled so
    // that neither fires for a settled id.
    auto node = m_requests.extract(id);
    if (node.empty())
        return;
    node.mapped().timeout.cancel();
    node.mapped().idle.cancel();
    if (node.mapped().completion)
        node.mapped().completion(response);
}

void HttpPendingRequests::progress(Id id, const HttpTransferProgress& progress) {
    auto it = m_requests.find(id);
    if (it == m_requests.end())
        return;
    // Every report moves the idle deadline, whether or not a progress handler is set.
    it->second.lastArrival = m_loop.now();
    if (!it->second.progress)
        return;
    // A copy: the handler may settle or cancel its own request.
    auto handler = it->second.progress;
    handler(progress);
}

void HttpPendingRequests::cancel(Id id) {
    // Only a still-pending request aborts its transfer. Cancelling twice, or after the request
    // completed, does nothing, and the erased handlers are never called.
    if (m_requests.erase(id) != 0)
        m_abortTransfer(id);
}

void HttpPendingRequests::scheduleIdleCheck(Id id, Request& request, Seconds after) {
    request.idle = m_loop.schedule(after, [weak = weak_from_this(), id] {
        if (auto requests = weak.lock())
            requests->checkIdle(id);
    });
}

void HttpPendingRequests::checkIdle(Id id) {
    // Worked case: with an idle time of 10 s, the timer fires at t=10 while the last arrival was
    // at t=3. The deadline is then 13, so the check is moved 3 s on. If nothing arrives by t=13,
    // the request times out.
    auto it = m_requests.find(id);
    if (it == m_requests.end())
        return;
    Request& request = it->second;
    const TimePoint deadline =
        request.lastArrival + std::chrono::duration_cast<TimePoint::duration>(*request.idleAfter);
    const TimePoint now = m_loop.now();
    if (now < deadline)
        scheduleIdleCheck(id, request, deadline - now);
    else
        timeOut(id, "nothing arrived for " + secondsText(*request.idleAfter));
}

void HttpPendingRequests::timeOut(Id id, const std::string& why) {
    if (!isPending(id))
        return;
    // The transfer is aborted before the error completion; any report it already sent finds the id
    // settled.
    m_abortTransfer(id);
    HttpResponse response;
    response.error = HttpError{HttpError::Kind::TimedOut, why};
    complete(id, response);
}

} // namespace kit
