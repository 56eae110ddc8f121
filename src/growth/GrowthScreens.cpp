#include "growth/GrowthScreens.h"

#include "common/ScreenRegistry.h"

namespace growth {

void registerGrowthScreens(ScreenRegistry& /*registry*/) {
}

} // namespace growth
