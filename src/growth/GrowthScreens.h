#pragma once

class ScreenRegistry;

namespace growth {

// Adds this area's screens to the registry under their class names; called once at start-up.
void registerGrowthScreens(ScreenRegistry& registry);

} // namespace growth
