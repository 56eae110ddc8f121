#include "common/SGGateway.h"

#include "kit/Log.h"
#include "kit/Runtime.h"

#include <optional>
#include <stdexcept>

SGGateway& SGGateway::defaultGateway() {
    return kit::Runtime::current().singleton<SGGateway>();
}

PendingRequest SGGateway::start(Send send, kit::ViewController& target, SGGatewayApi::ReplyMethod func,
                                kit::Json obj, kit::Json obj_post, const std::string& STR,
                                const std::string& HTTPMethod) {
    std::weak_ptr<kit::ViewController> screen = target.weak_from_this();
    if (screen.expired())
        throw std::logic_error("SGGateway: the target screen of " + STR + " is not held by a shared_ptr");
    std::optional<SGGatewayApi::OnTheWire::Key> key;
    if (send == Send::OnePerTap) {
        // The parameters as the caller gave them, before signing; none counts as an empty dictionary.
        key = SGGatewayApi::OnTheWire::Key{
            screen, STR,
            obj_post.is_null() ? "{}" : obj_post.dump(-1, ' ', false, kit::Json::error_handler_t::replace)};
        if (auto earlier = SGGatewayApi::OnTheWire::shared().find(*key)) {
            kit::log("SGGateway: " + STR +
                     " from this screen still awaits its reply; the repeat is not sent");
            return PendingRequest(earlier);
        }
    }
    auto request = std::make_shared<SGGatewayApi>();
    SGGatewayApi::OnTheWire::Mark onTheWire;
    if (key)
        onTheWire = SGGatewayApi::OnTheWire::shared().put(std::move(*key), request);
    request->gateway(std::move(screen), std::move(func), std::move(obj), std::move(obj_post), STR, HTTPMethod,
                     std::move(onTheWire));
    return PendingRequest(request);
}

void SGGateway::keep(std::shared_ptr<SGGatewayApi> request) {
    const SGGatewayApi* key = request.get();
    m_requests.emplace(key, std::move(request));
}

void SGGateway::release(const SGGatewayApi* request) {
    m_requests.erase(request);
}
