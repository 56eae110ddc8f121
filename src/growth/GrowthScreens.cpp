#include "growth/GrowthScreens.h"

#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"
#include "growth/AddFlowerVC.h"
#include "growth/RedListVC.h"
#include "growth/SetTargetVC.h"
#include "growth/TargetDetailVC.h"
#include "growth/TargetListVC.h"

namespace growth {

void registerGrowthScreens(ScreenRegistry& registry) {
    registry.add("RedListVC", [] { return std::make_shared<RedListVC>(); });
    registry.add("AddFlowerVC", [] { return std::make_shared<AddFlowerVC>(); });
    registry.add("SetTargetVC", [] { return std::make_shared<SetTargetVC>(); });
    registry.add("TargetListVC", [] { return std::make_shared<TargetListVC>(); });
    registry.add("TargetDetailVC", [](const kit::Json& values) {
        auto screen = std::make_shared<TargetDetailVC>();
        screen->ids = FuncPublic::IsNull(values, "ids");
        return screen;
    });
}

} // namespace growth
