#include "account/AccountScreens.h"

#include "account/AddWatchVC.h"
#include "account/BindWatchVC.h"
#include "account/PersonVC.h"
#include "account/QR_ImageVC.h"
#include "account/SYQRCodeViewController.h"
#include "common/ScreenRegistry.h"

namespace account {

void registerAccountScreens(ScreenRegistry& registry) {
    registry.add("SYQRCodeViewController", [] { return std::make_shared<SYQRCodeViewController>(); });
    registry.add("AddWatchVC", [] { return std::make_shared<AddWatchVC>(); });
    registry.add("BindWatchVC", [] { return std::make_shared<BindWatchVC>(); });
    registry.add("QR_ImageVC", [] { return std::make_shared<QR_ImageVC>(); });
    registry.add("PersonVC", [] { return std::make_shared<PersonVC>(); });
}

} // namespace account
