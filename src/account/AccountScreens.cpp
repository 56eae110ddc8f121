#include "account/AccountScreens.h"

#include "account/AddWatchVC.h"
#include "account/BindWatchVC.h"
#include "account/GetVerifyCodeVC.h"
#include "account/Login2VC.h"
#include "account/PersonVC.h"
#include "account/QR_ImageVC.h"
#include "account/RegisterVC.h"
#include "account/RestPasswordVC.h"
#include "account/SYQRCodeViewController.h"
#include "account/VerifyMobileVC.h"
#include "common/FuncPublic.h"
#include "common/RegisterScreen.h"
#include "common/ScreenRegistry.h"

namespace account {

void registerAccountScreens(ScreenRegistry& registry) {
    registerScreen<VerifyMobileVC>(registry, "VerifyMobileVC");
    registerScreen<Login2VC>(registry, "Login2VC");
    registerScreen<RegisterVC>(registry, "RegisterVC");
    registerScreen<GetVerifyCodeVC>(registry, "GetVerifyCodeVC");
    registerScreen<RestPasswordVC>(registry, "RestPasswordVC");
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
