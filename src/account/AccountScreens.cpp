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
#include "common/RegisterScreen.h"

namespace account {

void registerAccountScreens(ScreenRegistry& registry) {
    registerScreen<VerifyMobileVC>(registry, "VerifyMobileVC");
    registerScreen<Login2VC>(registry, "Login2VC");
    registerScreen<RegisterVC>(registry, "RegisterVC");
    registerScreen<GetVerifyCodeVC>(registry, "GetVerifyCodeVC");
    registerScreen<RestPasswordVC>(registry, "RestPasswordVC");
    registerScreen<SYQRCodeViewController>(registry, "SYQRCodeViewController");
    registerScreen<AddWatchVC>(registry, "AddWatchVC");
    registerScreen<BindWatchVC>(registry, "BindWatchVC");
    registerScreen<QR_ImageVC>(registry, "QR_ImageVC");
    registerScreen<PersonVC>(registry, "PersonVC");
}

} // namespace account
