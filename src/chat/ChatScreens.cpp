/*
 * Registers the chat area's two screens with the screen registry, each under its class's name.
 */
#include "chat/ChatScreens.h"

#include "chat/ChatVoiceRecorderVC.h"
#include "chat/RootMessageViewVC.h"
#include "common/RegisterScreen.h"

namespace chat {

void registerChatScreens(ScreenRegistry& registry) {
    registerScreen<RootMessageViewVC>(registry, "RootMessageViewVC");
    registerScreen<ChatVoiceRecorderVC>(registry, "ChatVoiceRecorderVC");
}

} // namespace chat
