#pragma once

#include "kit/Json.h"

namespace kit {
class ViewController;
}

// How a screen tells the server's answer: the reply's "msg" as a brief notice.
class ReplyNotice {
public:
    // Shows the reply's "msg"; a reply without a message text shows nothing rather than an empty box.
    static void show(const kit::Json& reply, kit::ViewController& screen);
};
