#pragma once

#include "common/PendingRequest.h"
#include "common/SGGatewayApi.h"
#include "kit/Json.h"
#include "kit/ViewController.h"

#include <concepts>
#include <memory>
#include <string>
#include <unordered_map>

// The form-POST gateway through which most screens talk to the API server. A screen sends an action with
// one of its member functions as the reply method:
//
//   SGGateway::defaultGateway().gateway(*this, &SettingVC::ReturnInfo, kit::Json::object(),
//                                       std::move(parameters), "SettingAction_getClockList.action", "POST");
//
// The reply method takes the context dictionary (`kit::Json&` or `const kit::Json&`), whose
// "apiReturnData" holds the decoded reply; it is called on the run loop at most once, and only while the
// screen still exists: the gateway holds the screen weakly.
//
// A request is one per tap: while a screen's request awaits its reply, the same action with the same
// parameters from that screen is not sent again (the spinner takes no touches, so a person on a slow line
// taps again). Once the reply has come, or the time-out has fired, it goes out again. One per runtime.
class SGGateway {
public:
    static SGGateway& defaultGateway();

    SGGateway() = default;
    SGGateway(const SGGateway&) = delete;
    SGGateway& operator=(const SGGateway&) = delete;

    // `target` must be held by a shared_ptr. `obj` is the context dictionary, `obj_post` the text
    // parameters; both are handed over. See SGGatewayApi::gateway. The result tells whether the request
    // may still answer; callers that need not know drop it. A repeat of a request still awaiting its reply
    // is dropped, with its dictionaries, and the result is that earlier request.
    template <class Screen, class Method>
    requires std::derived_from<Screen, kit::ViewController> && std::invocable<Method, Screen&, kit::Json&>
        PendingRequest gateway(Screen& target, Method func, kit::Json obj, kit::Json obj_post,
                               const std::string& STR, const std::string& HTTPMethod) {
        return start(
            target,
            [func](kit::ViewController& screen, kit::Json& context) {
                std::invoke(func, static_cast<Screen&>(screen), context);
            },
            std::move(obj), std::move(obj_post), STR, HTTPMethod);
    }

private:
    friend class SGGatewayApi;

    PendingRequest start(kit::ViewController& target, SGGatewayApi::ReplyMethod func, kit::Json obj,
                         kit::Json obj_post, const std::string& STR, const std::string& HTTPMethod);
    // The requests under way: a request lives until its timer and its connection are both done.
    void keep(std::shared_ptr<SGGatewayApi> request);
    void release(const SGGatewayApi* request);
    // The request of `screen` for `action` with `obj_post` that still awaits its reply, if any.
    std::shared_ptr<SGGatewayApi> awaitingReply(const std::weak_ptr<kit::ViewController>& screen,
                                                const std::string& action, const kit::Json& obj_post) const;

    std::unordered_map<const SGGatewayApi*, std::shared_ptr<SGGatewayApi>> m_requests;
};
