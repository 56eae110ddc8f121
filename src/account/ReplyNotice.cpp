/*
 * Shows a refused reply's message as a brief notice, and shows nothing when that message is empty.
 */
#include "account/ReplyNotice.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"

namespace account {

void ReplyNotice::show(const kit::Json& reply, kit::ViewController& screen) {
    if (const std::string message = ApiReply::message(reply); !message.empty())
        FuncPublic::ShowHUD(message, screen);
}

} // namespace account
