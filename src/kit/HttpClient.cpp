#include "kit/HttpClient.h"

#include "kit/HttpTransferWorker.h"

namespace kit {

HttpClient::HttpClient(RunLoop& loop)
    : m_pending(std::make_shared<HttpPendingRequests>(
          loop, [this](HttpPendingRequests::Id id) { m_worker->cancel(id); })) {
    std::weak_ptr<HttpPendingRequests> pending = m_pending;
    m_worker = std::make_unique<HttpTransferWorker>(
        [&loop, pending](HttpTransferWorker::Id id, HttpResponse response) {
            loop.post([pending, id, response = std::move(response)] {
                if (auto requests = pending.lock())
                    requests->complete(id, response);
            });
        },
        [&loop, pending](HttpTransferWorker::Id id, double fraction) {
            loop.post([pending, id, fraction] {
                if (auto requests = pending.lock())
                    requests->progress(id, fraction);
            });
        });
}

HttpClient::~HttpClient() = default;

HttpRequestHandle HttpClient::send(HttpRequest request, HttpCompletion completion, HttpProgress progress) {
    const bool reportsProgress = static_cast<bool>(progress);
    const auto timeout = request.timeout;
    const auto id = m_pending->add(std::move(completion), std::move(progress), timeout);
    m_worker->start(id, std::move(request), reportsProgress);
    return HttpRequestHandle(m_pending, id);
}

} // namespace kit
