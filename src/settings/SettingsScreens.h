#pragma once

class ScreenRegistry;

namespace settings {

// Adds this area's screens to the registry under their class names; called once at start-up.
void registerSettingsScreens(ScreenRegistry& registry);

} // namespace settings
