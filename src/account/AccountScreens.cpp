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
    add<AddWatchVC>(registry, "AddWatchVC");
    add<BindWatchVC>(registry, "BindWatchVC");
    add<QR_ImageVC>(registry, "QR_ImageVC");
    add<PersonVC>(registry, "PersonVC");
}

} // namespace account
