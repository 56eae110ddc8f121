#include "common/PendingRequest.h"

#include "common/SGGatewayApi.h"

bool PendingRequest::isAwaitingReply() const {
    const auto request = m_request.lock();
    return request && request->isAwaitingReply();
}
