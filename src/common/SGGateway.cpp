/*
 * Starts gateway requests for screens, and keeps each one alive in a table keyed by its own
 * address until it releases itself. A tap that repeats a request still awaiting its reply returns
 * the earlier request instead of sending again. Screens are held only weakly.
 */
#include "common/SGGateway.h"

#include "kit/Log.h"
#include "kit/Runtime.h"

#include <stdexcept>

SGGateway& SGGateway::defaultGateway() {
    return kit::Runtime::current().singleton<SGGateway>();
}

PendingRequest SGGateway::start(kit::ViewController& target, SGGatewayApi::ReplyMethod func, kit::Json obj,
                                kit::Json obj_post, const std::string& STR, const std::string& HTTPMethod) {
    // weak_from_this is empty when no shared_ptr owns the screen, and the reply could then never
    // be routed back safely.
    std::weak_ptr<kit::ViewController> screen = target.weak_from_this();
    if (screen.expired())
        throw std::logic_error("SGGateway: the target screen of " + STR + " is not held by a shared_ptr");
    // Requests are matched by screen, action and parameters, and only while they still await a
    // reply. A request whose connection ended but whose timer still runs no longer matches.
    if (auto earlier = awaitingReply(screen, STR, obj_post)) {
        kit::log("SGGateway: " + STR + " from this screen still awaits its reply; the repeat is not sent");
        return PendingRequest(earlier);
    }
    auto request = std::make_shared<SGGatewayApi>();
    request->gateway(std::move(screen), std::move(func), std::move(obj), std::move(obj_post), STR,
                     HTTPMethod);
    return PendingRequest(request);
}

// The raw pointer is the key, so release can find the entry from inside the request without a
// shared_ptr to itself.
void SGGateway::keep(std::shared_ptr<SGGatewayApi> request) {
    const SGGatewayApi* key = request.get();
    m_requests.emplace(key, std::move(request));
}

void SGGateway::release(const SGGatewayApi* request) {
    m_requests.erase(request);
}

std::shared_ptr<SGGatewayApi> SGGateway::awaitingReply(const std::weak_ptr<kit::ViewController>& screen,
                                                       const std::string& action,
                                                       const kit::Json& obj_post) const {
    // This is a linear scan over every request under way, which stays small because each lives for
    // at most about the time-out.
    for (const auto& [key, request] : m_requests) {
        if (request->isAwaitingReply() && request->isFrom(screen, action, obj_post))
            return request;
    }
    return nullptr;
}
