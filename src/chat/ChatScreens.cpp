#include "chat/ChatScreens.h"

#include "chat/RootMessageViewVC.h"
#include "common/ScreenRegistry.h"

namespace chat {

void registerChatScreens(ScreenRegistry& registry) {
    registry.add("RootMessageViewVC", [] { return std::make_shared<RootMessageViewVC>(); });
}

} // namespace chat
