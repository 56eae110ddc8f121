/*
 * Joins three parts: the table of pending requests on the loop, the reply gate, and the transfer
 * worker with its thread. The worker's finished and progress callbacks run on the worker thread.
 * Each one wraps its report in a task and passes it through the gate, and that task later updates
 * the table on the loop. Cancelling or timing out an entry in the table aborts the matching worker
 * transfer through the lambda given to the table.
 */
#include "kit/HttpClient.h"

#include "kit/HttpTransferWorker.h"

namespace kit {

HttpClient::HttpClient(RunLoop& loop, std::chrono::seconds maxConnectionIdle)
    : m_pending(std::make_shared<HttpPendingRequests>(
          loop, [this](HttpPendingRequests::Id id) { m_worker->cancel(id); })),
      m_gate(std::make_shared<HttpReplyGate>(loop)) {
    // The table is held weakly, so a report still queued on the loop after the client is gone
    // finds nothing and is dropped. The gate is held strongly, so a pass never outlives it.
    std::weak_ptr<HttpPendingRequests> pending = m_pending;
    std::shared_ptr<HttpReplyGate> gate = m_gate;
    m_worker = std::make_unique<HttpTransferWorker>(
        [gate, pending](HttpTransferWorker::Id id, HttpResponse response) {
            gate->pass([pending, id, response = std::move(response)] {
                if (auto requests = pending.lock())
                    requests->complete(id, response);
            });
        },
        [gate, pending](HttpTransferWorker::Id id, HttpTransferProgress progress) {
            gate->pass([pending, id, progress] {
                if (auto requests = pending.lock())
                    requests->progress(id, progress);
            });
        },
        maxConnectionIdle);
}

HttpClient::~HttpClient() = default;

HttpRequestHandle HttpClient::send(HttpRequest request, HttpCompletion completion, HttpProgress progress) {
    HttpByteProgress inBytes;
    // The fraction comes out as NaN when the reply announced no size.
    if (progress)
        inBytes = [progress = std::move(progress)](const HttpTransferProgress& bytes) {
            progress(bytes.fraction());
        };
    return send(std::move(request), std::move(completion), std::move(inBytes));
}

HttpRequestHandle HttpClient::send(HttpRequest request, HttpCompletion completion,
                                   HttpByteProgress progress) {
    // The idle timer learns of each arrival through the progress reports.
    const bool reportsProgress = progress || request.idleTimeout;
    // The table hands out the id, and the worker reports under that id.
    const auto id =
        m_pending->add(std::move(completion), std::move(progress), request.timeout, request.idleTimeout);
    m_worker->start(id, std::move(request), reportsProgress);
    return HttpRequestHandle(m_pending, id);
}

} // namespace kit
