#pragma once

class ScreenRegistry;

namespace location {

// Adds this area's screens to the registry under their class names; called once at start-up.
void registerLocationScreens(ScreenRegistry& registry);

} // namespace location
