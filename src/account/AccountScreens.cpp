#include "account/AccountScreens.h"

#include "account/GetVerifyCodeVC.h"
#include "account/Login2VC.h"
#include "account/RegisterVC.h"
#include "account/RestPasswordVC.h"
#include "account/VerifyMobileVC.h"
#include "common/RegisterScreen.h"

namespace account {

void registerAccountScreens(ScreenRegistry& registry) {
    registerScreen<VerifyMobileVC>(registry, "VerifyMobileVC");
    registerScreen<Login2VC>(registry, "Login2VC");
    registerScreen<RegisterVC>(registry, "RegisterVC");
    registerScreen<GetVerifyCodeVC>(registry, "GetVerifyCodeVC");
    registerScreen<RestPasswordVC>(registry, "RestPasswordVC");
}

} // namespace account
