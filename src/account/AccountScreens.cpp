/*
 * Fills the screen registry with the account area's screen types. Each registerScreen call pairs
 * one type with a name spelled exactly as its class name.
 */
#include "account/AccountScreens.h"

#include "account/AddBabyInfoTwoVC.h"
#include "account/AddBabyInfoVC.h"
#include "account/AddNewPartner.h"
#include "account/AddWatchOneVC.h"
#include "account/AddWatchTwoVC.h"
#include "account/AddWatchVC.h"
#include "account/AddshipVC.h"
#include "account/BindWatchVC.h"
#include "account/GetVerifyCodeVC.h"
#include "account/Login2VC.h"
#include "account/PersonVC.h"
#include "account/QR_ImageVC.h"
#include "account/RegisterVC.h"
#include "account/RestPasswordVC.h"
#include "account/SYQRCodeViewController.h"
#include "account/ScanResultVC.h"
#include "account/ScanView.h"
#include "account/VerifyMobileVC.h"
#include "account/familyVC.h"
#include "account/fixaccountVC.h"
#include "common/RegisterScreen.h"

namespace account {

// Twenty calls, one per screen. Names such as familyVC, fixaccountVC and QR_ImageVC must keep
// their exact casing and underscores to match their classes.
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
    registerScreen<AddWatchTwoVC>(registry, "AddWatchTwoVC");
    registerScreen<ScanResultVC>(registry, "ScanResultVC");
    registerScreen<AddWatchOneVC>(registry, "AddWatchOneVC");
    registerScreen<AddBabyInfoTwoVC>(registry, "AddBabyInfoTwoVC");
    registerScreen<ScanView>(registry, "ScanView");
    registerScreen<familyVC>(registry, "familyVC");
    registerScreen<AddNewPartner>(registry, "AddNewPartner");
    registerScreen<AddshipVC>(registry, "AddshipVC");
    registerScreen<AddBabyInfoVC>(registry, "AddBabyInfoVC");
    registerScreen<fixaccountVC>(registry, "fixaccountVC");
}

} // namespace account
