#include "chat/ChatScreens.h"

#include "common/ScreenRegistry.h"

namespace chat {

void registerChatScreens(ScreenRegistry& /*registry*/) {
}

} // namespace chat
