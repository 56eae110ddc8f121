#pragma once

#include "kit/HttpPendingRequests.h"

#include <memory>

namespace kit {

// Refers to one request of the HTTP client. Dropping the handle leaves the request running; cancel()
// stops it, and a cancelled request never calls back. Loop thread only.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    HttpRequestHandle(std::weak_ptr<HttpPendingRequests> requests, HttpPendingRequests::Id id)
        : m_requests(std::move(requests)), m_id(id) {}

    void cancel();
    // True until the request has called back or was cancelled.
    bool isPending() const;

private:
    std::weak_ptr<HttpPendingRequests> m_requests;
    HttpPendingRequests::Id m_id = 0;
};

} // namespace kit
