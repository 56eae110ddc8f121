#pragma once

class ScreenRegistry;

namespace chat {

// Adds this area's screens to the registry under their class names; called once at start-up.
void registerChatScreens(ScreenRegistry& registry);

} // namespace chat
