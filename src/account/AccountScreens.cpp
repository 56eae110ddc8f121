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
#include "common/ScreenRegistry.h"

namespace account {

namespace {
template <class Screen> void add(ScreenRegistry& registry, const char* className) {
    registry.add(className, [] { return std::make_shared<Screen>(); });
}
} // namespace

void registerAccountScreens(ScreenRegistry& registry) {
    add<VerifyMobileVC>(registry, "VerifyMobileVC");
    add<Login2VC>(registry, "Login2VC");
    add<RegisterVC>(registry, "RegisterVC");
    add<GetVerifyCodeVC>(registry, "GetVerifyCodeVC");
    add<RestPasswordVC>(registry, "RestPasswordVC");
    add<SYQRCodeViewController>(registry, "SYQRCodeViewController");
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
    add<QR_ImageVC>(registry, "QR_ImageVC");
    add<PersonVC>(registry, "PersonVC");
}

} // namespace account
