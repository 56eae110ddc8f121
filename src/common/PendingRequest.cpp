/*
 * Both calls lock the weak handle, so a request already destroyed reads as not awaiting a reply
 * and takes no callback.
 */
#include "common/PendingRequest.h"

#include "common/SGGatewayApi.h"

bool PendingRequest::isAwaitingReply() const {
    const auto request = m_request.lock();
    return request && request->isAwaitingReply();
}

void PendingRequest::whenUnanswered(std::function<void()> unanswered) const {
    if (const auto request = m_request.lock())
        request->whenUnanswered(std::move(unanswered));
}
