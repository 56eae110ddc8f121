/*
 * Checks that each account-screen field for a mobile number, a verification code, a watch number
 * or an invitation code brings up the number pad when it becomes first responder. Each case opens
 * its screen through the AccountScreenTest helpers and returns the field, either as a member or
 * looked up by view tag. The loop then focuses the field, reads the shared keyboard's view,
 * resigns the field and pops to the root, so every case starts from the same navigation stack.
 */
#include "AccountScreenTest.h"
#include "account/AddWatchOneVC.h"
#include "account/BindWatchVC.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardView.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using NumberFieldsTest = account_test::AccountScreenTest;

// Every phone number and code is typed on the number pad.
TEST_F(NumberFieldsTest, PhoneNumbersAndCodesAreTypedOnTheNumberPad) {
    struct Case {
        const char* field;
        std::function<std::shared_ptr<kit::TextField>()> open;
    };
    // Some screens expose their field only through a view tag; a wrong tag or a view of another
    // type yields null, which the ASSERT_TRUE on the field catches.
    const auto tagged = [](const kit::ViewControllerPtr& screen, int tag) {
        return std::dynamic_pointer_cast<kit::TextField>(screen->view()->viewWithTag(tag));
    };
    const Case cases[] = {
        {"welcome: mobile number", [this] { return open<VerifyMobileVC>()->phoneTextField; }},
        {"sign-in: mobile number", [this] { return open<Login2VC>()->phoneTextField; }},
        {"reset: mobile number", [this] { return open<GetVerifyCodeVC>()->phoneTextField; }},
        {"registration: code", [this] { return openRegistration("13800138000")->vCodeTextField; }},
        {"reset: code", [&] { return tagged(open<RestPasswordVC>(), RestPasswordVC::kCodeTag); }},
        {"binding: watch number", [&] { return tagged(open<BindWatchVC>(), BindWatchVC::kWatchPhoneTag); }},
        {"invitation code", [this] { return open<AddWatchOneVC>()->codeField(); }},
    };
    for (const auto& [name, openField] : cases) {
        SCOPED_TRACE(name);
        const auto field = openField();
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->becomeFirstResponder());
        const auto keys = std::dynamic_pointer_cast<kit::KeyboardView>(kit::Keyboard::shared().view());
        ASSERT_TRUE(keys);
        EXPECT_TRUE(keys->showsNumberPad());
        field->resignFirstResponder();
        nav->popToRootViewController(false);
    }
}

} // namespace
