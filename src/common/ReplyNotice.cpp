/*
 * Shows the message text of a server reply as a brief HUD over the screen; an empty message shows
 * nothing.
 */
#include "common/ReplyNotice.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"

void ReplyNotice::show(const kit::Json& reply, kit::ViewController& screen) {
    if (const std::string message = ApiReply::message(reply); !message.empty())
        FuncPublic::ShowHUD(message, screen);
}
