/*
 * Drives the password-reset flow through the shared account-screen fixture, with a scripted server
 * answering the two actions named below. The first test checks that the number a code was
 * requested for is the number carried to the reset screen and sent with the reset, even when the
 * field is edited afterwards. The second checks that a refused code request keeps the first screen
 * and shows the server's message. The third checks that both reset answers leave the reset screen
 * showing them, and that neither one overwrites the stored password.
 */
#include "AccountScreenTest.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"

#include <gtest/gtest.h>

namespace {

using account_test::AccountScreenTest;
using support::ScriptedReply;
using PasswordResetTest = AccountScreenTest;

constexpr const char* kCodeAction = "UserAction_addVCode.action";
constexpr const char* kResetAction = "UserAction_resetPassword.action";

TEST_F(PasswordResetTest, TheNumberTheCodeWentToIsTheNumberReset) {
    const auto first = submitResetNumber("13800138000");
    // Edited after submission, so a reset screen showing this number would mean the field was read
    // too late.
    first->phoneTextField->setText("13900000000");
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() != first; }));
    advance(1);
    const auto reset = topAs<RestPasswordVC>();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->mobile, "13800138000");

    reset->verifyCodeTextField->setText("1234");
    reset->passwordTextField->setText("new");
    reset->confirmPasswordTextField->setText("new");
    reset->btnSumbit->tap();
    // Two requests are expected: the code request made on submission, and this reset.
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(server.lastRequest().form().find("phonenumber")->second, "13800138000");
}

TEST_F(PasswordResetTest, ARefusedCodeRequestStaysWithTheMessage) {
    server.reply(kCodeAction, ScriptedReply::json(R"({"success":false,"msg":"该手机号未注册"})"));
    const auto first = submitResetNumber("13800138000");
    first->btnSubmit->tap();
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(nav->topViewController(), first);
    EXPECT_EQ(notices(*first), std::vector<std::string>{"该手机号未注册"});
    // Exactly one code request is counted, and the screen does not move on.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(PasswordResetTest, TheResetAnswerIsShownAndTheScreenStays) {
    struct Case {
        const char* reply;
        const char* notice;
    };
    const Case cases[] = {
        {R"({"success":true,"msg":"ok"})", "密码修改成功"},
        {R"({"success":false,"msg":"验证码已过期"})", "验证码已过期"},
    };
    // A known stored password lets the last check prove that neither a success nor a refusal
    // stores "new".
    runtime.credentials().set(StoreKey::kPassword, "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        server.reply(kResetAction, ScriptedReply::json(c.reply));
        const std::size_t before = server.requestCount();
        const auto reset = submitReset("13800138000", "1234", "new", "new");
        reset->btnSumbit->tap();
        ASSERT_TRUE(waitForRequests(before + 1));
        // Exactly one more request: the reset reply triggers no further request, such as a
        // sign-in.
        EXPECT_EQ(server.requestCount(), before + 1);
        EXPECT_EQ(nav->topViewController(), reset);
        EXPECT_EQ(notices(*reset), std::vector<std::string>{c.notice});
        // Each case starts from a fresh reset screen opened from the root.
        nav->popToRootViewController(false);
    }
    EXPECT_EQ(runtime.credentials().get(StoreKey::kPassword), "old");
}

} // namespace
