/*
 * Checks that registerAccountScreens makes every account screen constructible by class name
 * through the shared ScreenRegistry, handing a JSON object of initial values to the new screen.
 * create casts the result to the expected type, so a wrong class gives null and fails the check.
 */
#include "account/AccountScreens.h"

#include "account/AddBabyInfoTwoVC.h"
#include "account/AddBabyInfoVC.h"
#include "account/AddNewPartner.h"
#include "account/AddWatchOneVC.h"
#include "account/AddWatchTwoVC.h"
#include "account/AddshipVC.h"
#include "account/Login2VC.h"
#include "account/RegisterVC.h"
#include "account/RestPasswordVC.h"
#include "account/ScanResultVC.h"
#include "account/ScanView.h"
#include "account/VerifyMobileVC.h"
#include "account/familyVC.h"
#include "account/fixaccountVC.h"
#include "common/ScreenRegistry.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

class AccountScreensTest : public support::ManualRuntimeTest {
protected:
    // Every test has the screens registered before its first create.
    AccountScreensTest() { account::registerAccountScreens(ScreenRegistry::shared()); }

    // Parses the values text as JSON before passing it to the registry.
    template <class Screen> static std::shared_ptr<Screen> create(const char* className, const char* values) {
        return std::dynamic_pointer_cast<Screen>(
            ScreenRegistry::shared().create(className, kit::Json::parse(values)));
    }
};

TEST_F(AccountScreensTest, OpeningAScreenHandsItTheValuesTheWelcomeAndTheCodeScreenWouldGive) {
    EXPECT_EQ(create<Login2VC>("Login2VC", R"({"phone":"13800138000"})")->phone, "13800138000");
    // A numeric phone value arrives as text with the same digits.
    EXPECT_EQ(create<RegisterVC>("RegisterVC", R"({"phone":13800138000})")->phone, "13800138000");
    EXPECT_EQ(create<RestPasswordVC>("RestPasswordVC", R"({"mobile":"13900000000"})")->mobile, "13900000000");
    // A missing value leaves the field empty.
    EXPECT_EQ(create<Login2VC>("Login2VC", R"({})")->phone, "");
    EXPECT_NE(create<VerifyMobileVC>("VerifyMobileVC", "{}"), nullptr);
    // The registry also creates a screen when no values are given.
    EXPECT_NE(
        std::dynamic_pointer_cast<kit::ViewController>(ScreenRegistry::shared().create("GetVerifyCodeVC")),
        nullptr);
    // A phone value given to VerifyMobileVC makes create throw invalid_argument, where Login2VC
    // accepts one.
    EXPECT_THROW(ScreenRegistry::shared().create("VerifyMobileVC", kit::Json::parse(R"({"phone":"1"})")),
                 std::invalid_argument);
}

TEST_F(AccountScreensTest, TheOlderBindingFamilyAndAccountScreensOpenByClassName) {
    EXPECT_TRUE(create<AddWatchTwoVC>("AddWatchTwoVC", "{}"));
    // ScanResultVC takes its scanned text from the sn value.
    EXPECT_EQ(create<ScanResultVC>("ScanResultVC", R"({"sn":"W-9"})")->scannedText(), "W-9");
    EXPECT_TRUE(create<AddWatchOneVC>("AddWatchOneVC", "{}"));
    EXPECT_TRUE(create<AddBabyInfoTwoVC>("AddBabyInfoTwoVC", "{}"));
    EXPECT_TRUE(create<ScanView>("ScanView", "{}"));
    EXPECT_TRUE(create<familyVC>("familyVC", "{}"));
    EXPECT_TRUE(create<AddNewPartner>("AddNewPartner", "{}"));
    EXPECT_TRUE(create<AddshipVC>("AddshipVC", "{}"));
    EXPECT_TRUE(create<AddBabyInfoVC>("AddBabyInfoVC", "{}"));
    EXPECT_TRUE(create<fixaccountVC>("fixaccountVC", "{}"));
}

} // namespace
