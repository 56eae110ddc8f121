#include "location/LocationScreens.h"

#include "common/ScreenRegistry.h"

namespace location {

void registerLocationScreens(ScreenRegistry& /*registry*/) {
}

} // namespace location
