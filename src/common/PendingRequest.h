#pragma once

#include <functional>
#include <memory>

class SGGatewayApi;

// What a screen keeps of a gateway request it sent, so that a second tap on the control that sent it
// can be ignored while the first request may still call its reply method. An empty handle awaits
// nothing.
class PendingRequest {
public:
    PendingRequest() = default;
    explicit PendingRequest(std::weak_ptr<SGGatewayApi> request) : m_request(std::move(request)) {}

    // True until the reply has been handed over or can no longer come: the connection ended (whatever it
    // brought) or the time-out fired.
    bool isAwaitingReply() const;
    // See SGGatewayApi::whenUnanswered; nothing when the request has ended already.
    void whenUnanswered(std::function<void()> unanswered) const;

private:
    std::weak_ptr<SGGatewayApi> m_request;
};
