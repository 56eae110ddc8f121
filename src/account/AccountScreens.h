#pragma once

class ScreenRegistry;

namespace account {

// Adds this area's screens to the registry under their class names; called once at start-up.
void registerAccountScreens(ScreenRegistry& registry);

} // namespace account
