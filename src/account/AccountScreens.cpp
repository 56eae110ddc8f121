#include "account/AccountScreens.h"

#include "account/GetVerifyCodeVC.h"
#include "account/Login2VC.h"
#include "account/RegisterVC.h"
#include "account/RestPasswordVC.h"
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
}

} // namespace account
