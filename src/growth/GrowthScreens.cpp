#include "growth/GrowthScreens.h"

#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"
#include "growth/AboutVC.h"
#include "growth/AddFlowerVC.h"
#include "growth/KFCenterVC.h"
#include "growth/PrombleVC.h"
#include "growth/RedListVC.h"
#include "growth/ServerVC.h"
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
    registry.add("KFCenterVC", [] { return std::make_shared<KFCenterVC>(); });
    registry.add("ServerVC", [] { return std::make_shared<ServerVC>(); });
    registry.add("PrombleVC", [] { return std::make_shared<PrombleVC>(); });
    registry.add("AboutVC", [] { return std::make_shared<AboutVC>(); });
}

} // namespace growth
