/*
 * Reaches the request table only through a weak pointer; once it is gone, cancel does nothing and
 * isPending returns false.
 */
#include "kit/HttpRequestHandle.h"

namespace kit {

void HttpRequestHandle::cancel() {
    if (auto requests = m_requests.lock())
        requests->cancel(m_id);
}

bool HttpRequestHandle::isPending() const {
    auto requests = m_requests.lock();
    return requests && requests->isPending(m_id);
}

} // namespace kit
