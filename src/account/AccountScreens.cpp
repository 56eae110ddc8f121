#include "account/AccountScreens.h"

#include "common/ScreenRegistry.h"

namespace account {

void registerAccountScreens(ScreenRegistry& /*registry*/) {
}

} // namespace account
