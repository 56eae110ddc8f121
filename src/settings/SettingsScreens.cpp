#include "settings/SettingsScreens.h"

#include "common/ScreenRegistry.h"

namespace settings {

void registerSettingsScreens(ScreenRegistry& /*registry*/) {
}

} // namespace settings
