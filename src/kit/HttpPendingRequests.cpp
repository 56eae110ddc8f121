#include "kit/HttpPendingRequests.h"

#include <sstream>

namespace kit {

HttpPendingRequests::HttpPendingRequests(RunLoop& loop, AbortTransfer abortTransfer)
    : m_loop(loop), m_abortTransfer(std::move(abortTransfer)) {
}

HttpPendingRequests::Id HttpPendingRequests::add(HttpCompletion completion, HttpByteProgress progress,
                                                 std::optional<Seconds> timeout) {
    const Id id = m_nextId++;
    Request& request = m_requests[id];
    request.completion = std::move(completion);
    request.progress = std::move(progress);
    if (timeout) {
        request.timeout = m_loop.schedule(*timeout, [weak = weak_from_this(), id, after = *timeout] {
            if (auto requests = weak.lock())
                requests->timeOut(id, after);
        });
    }
    return id;
}

void HttpPendingRequests::complete(Id id, const HttpResponse& response) {
    auto node = m_requests.extract(id);
    if (node.empty())
        return;
    node.mapped().timeout.cancel();
    if (node.mapped().completion)
        node.mapped().completion(response);
}

void HttpPendingRequests::progress(Id id, const HttpTransferProgress& progress) {
    auto it = m_requests.find(id);
    if (it == m_requests.end() || !it->second.progress)
        return;
    // A copy: the handler may settle or cancel its own request.
    auto handler = it->second.progress;
    handler(progress);
}

void HttpPendingRequests::cancel(Id id) {
    if (m_requests.erase(id) != 0)
        m_abortTransfer(id);
}

void HttpPendingRequests::timeOut(Id id, Seconds after) {
    if (!isPending(id))
        return;
    m_abortTransfer(id);
    std::ostringstream message;
    message << "no reply within " << after.count() << " s";
    HttpResponse response;
    response.error = HttpError{HttpError::Kind::TimedOut, message.str()};
    complete(id, response);
}

} // namespace kit
