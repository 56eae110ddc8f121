#pragma once

#include "common/PendingRequest.h"
#include "common/SGGateway.h"
#include "kit/Json.h"

#include <string>

namespace kit {
class ViewController;
}

namespace account {

// The sign-in that the sign-in and the registration screens send, and what its reply does. The request's
// context dictionary carries what was sent, so that the reply stores the password the server checked,
// whatever the fields hold by then.
class AccountSignIn {
public:
    static constexpr const char* kAction = "UserAction_userLoginFor2.action";

    // "mobilenumber" and "Password" (with a capital P).
    static kit::Json parameters(const std::string& mobilenumber, const std::string& password);

    template <class Screen>
    static PendingRequest send(Screen& screen, void (Screen::*reply)(kit::Json& obj),
                               const std::string& mobilenumber, const std::string& password) {
        kit::Json sent = parameters(mobilenumber, password);
        return SGGateway::defaultGateway().gateway(screen, reply, sent, sent, kAction, "POST");
    }

    // The reply of a request made by send. A true "success" whose records can be stored signs the user in:
    // the sign-in store procedure with the password that was sent, then the screen's stack returns to its
    // root without animation. Anything else, a "success" with a malformed "obj" included, stores nothing
    // and shows the reply's "msg" as a brief notice when there is one. True when signed in.
    static bool finish(const kit::Json& obj, kit::ViewController& screen);
};

} // namespace account
