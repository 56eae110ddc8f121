#pragma once

class ScreenRegistry;

namespace settings {

// Adds the phone book, its entry editor and the avatar chooser to the registry under their class names.
void registerPhoneBookScreens(ScreenRegistry& registry);

} // namespace settings
