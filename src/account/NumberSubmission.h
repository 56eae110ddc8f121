#pragma once

#include "account/RequiredFields.h"
#include "common/PendingRequest.h"
#include "common/SGGateway.h"
#include "kit/Json.h"

#include <string>

namespace account {

// What the welcome screen and the first step of a password reset share: the typed mobile number, which
// must be filled, goes to the server under "mobilenumber", one request at a time; the request's context
// carries the number, so that the reply goes on with the number that was sent.
class NumberSubmission {
public:
    static constexpr const char* kParameter = "mobilenumber";

    // Nothing while `pending` may still be answered; the notice "手机号不能为空" for an empty number.
    template <class Screen>
    static void submit(Screen& screen, PendingRequest& pending, const std::string& number,
                       void (Screen::*reply)(kit::Json& obj), const char* action) {
        if (pending.isAwaitingReply() || !RequiredFields::filled({{number, "手机号不能为空"}}, screen))
            return;
        kit::Json sent = kit::Json::object();
        sent[kParameter] = number;
        pending = SGGateway::defaultGateway().gateway(screen, reply, sent, sent, action, "POST");
    }

    // The number that the reply's request carried (its context dictionary).
    static std::string sentNumber(const kit::Json& obj);
};

} // namespace account
