#include "account/AccountScreens.h"

#include "account/AddWatchVC.h"
#include "account/BindWatchVC.h"
#include "account/PersonVC.h"
#include "account/QR_ImageVC.h"
#include "account/SYQRCodeViewController.h"
#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"

namespace account {

void registerAccountScreens(ScreenRegistry& registry) {
    registry.add("SYQRCodeViewController", [] { return std::make_shared<SYQRCodeViewController>(); });
    registry.add("AddWatchVC", [](const kit::Json& values) {
        auto screen = std::make_shared<AddWatchVC>();
        screen->setSource(FuncPublic::IsNull(values, "source"));
        return screen;
    });
    registry.add("BindWatchVC", [](const kit::Json& values) {
        auto screen = std::make_shared<BindWatchVC>();
        screen->setSn(FuncPublic::IsNull(values, "sn"));
        return screen;
    });
    registry.add("QR_ImageVC", [] { return std::make_shared<QR_ImageVC>(); });
    registry.add("PersonVC", [] { return std::make_shared<PersonVC>(); });
}

} // namespace account
