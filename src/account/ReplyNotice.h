#pragma once

#include "kit/Json.h"

namespace kit {
class ViewController;
}

namespace account {

// How the account screens tell a refusal: the reply's "msg" as a brief notice.
class ReplyNotice {
public:
    // Shows the reply's "msg"; a reply without a message text shows nothing rather than an empty box.
    static void show(const kit::Json& reply, kit::ViewController& screen);
};

} // namespace account
