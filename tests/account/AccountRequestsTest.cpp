/*
 * Tests the requests of the account screens against the test server. Each submit must send one
 * POST to its own action under /vlo2/, carrying exactly its form fields, in order and unaltered.
 * Each empty or unequal field must instead show a single notice, leave the screen on top and send
 * nothing.
 */
#include "AccountScreenTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

using account_test::AccountScreenTest;
using AccountRequestsTest = AccountScreenTest;

// Values that a careless form body would split or mangle.
const std::string kNumber = "138 0013&a=b 中文";
const std::string kPassword = "p&w=d 密码 +%";
const std::string kCode = "12 3&4=5";

TEST_F(AccountRequestsTest, EveryActionCarriesExactlyItsParametersWholeAndInOrder) {
    struct Case {
        const char* name;
        std::function<void()> submit;
        const char* action;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    // A sign-in would follow an accepted registration.
    server.reply("UserAction_addUser.action", support::ScriptedReply::json(R"({"success":false})"));
    const Case cases[] = {
        {"number check",
         [&] { submitWelcome(kNumber); },
         "UserAction_findPhonenumberIsExist.action",
         {{"mobilenumber", kNumber}}},
        {"sign-in",
         [&] { submitSignIn(kNumber, kPassword); },
         "UserAction_userLoginFor2.action",
         {{"mobilenumber", kNumber}, {"Password", kPassword}}},
        {"registration code",
         [&] { openRegistration(kNumber)->timeLabel->tap(); },
         "UserAction_addVCode.action",
         {{"mobilenumber", kNumber}}},
        {"registration",
         [&] { submitRegistration(kNumber, kCode, kPassword); },
         "UserAction_addUser.action",
         {{"mobilenumber", kNumber}, {"password", kPassword}, {"vCode", kCode}, {"ossource", "2"}}},
        {"reset code",
         [&] { submitResetNumber(kNumber); },
         "UserAction_addVCode.action",
         {{"mobilenumber", kNumber}}},
        {"reset",
         [&] { submitReset(kNumber, kCode, kPassword, kPassword); },
         "UserAction_resetPassword.action",
         {{"phonenumber", kNumber}, {"newpassword", kPassword}, {"vCode", kCode}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading at the count taken before submitting picks this case's request even though
        // earlier cases left theirs.
        const std::size_t before = server.requestCount();
        c.submit();
        // Also waits for the reply, so no request is still in flight when the next case starts.
        ASSERT_TRUE(waitForRequests(before + 1));
        const auto request = server.requests().at(before);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, std::string("/vlo2/") + c.action);
        // An ordered list comparison: a reordered, extra, missing or split field fails.
        EXPECT_EQ(request.formInOrder(), c.parameters);
        // Each case opens its screen on a stack holding only the home screen.
        nav->popToRootViewController(false);
    }
}

TEST_F(AccountRequestsTest, AnEmptyOrUnequalFieldShowsItsNoticeAndSendsNothing) {
    struct Case {
        std::function<kit::ViewControllerPtr()> submit;
        const char* notice;
    };
    // Where several fields are empty, only the first one checked gives a notice, so an empty
    // number and password on sign-in gives the number notice. The two unequal reset cases show
    // that the passwords are compared exactly, with no case folding or trimming.
    const Case cases[] = {
        {[&] { return submitWelcome(""); }, "手机号不能为空"},
        {[&] { return submitSignIn("", "secret"); }, "手机号不能为空"},
        {[&] { return submitSignIn("13800138000", ""); }, "密码不能为空"},
        {[&] { return submitSignIn("", ""); }, "手机号不能为空"},
        {[&] { return submitRegistration("", "1234", "secret"); }, "手机号不能为空"},
        {[&] { return submitRegistration("13800138000", "", "secret"); }, "验证码不能为空"},
        {[&] { return submitRegistration("13800138000", "", ""); }, "验证码不能为空"},
        {[&] { return submitRegistration("13800138000", "1234", ""); }, "密码不能为空"},
        {[&] { return submitResetNumber(""); }, "手机号不能为空"},
        {[&] { return submitReset("13800138000", "", "", ""); }, "验证码不能为空"},
        {[&] { return submitReset("13800138000", "1234", "", "secret"); }, "密码不能为空"},
        {[&] { return submitReset("13800138000", "1234", "secret", ""); }, "再次输入密码不能为空"},
        {[&] { return submitReset("13800138000", "1234", "secret", "Secret"); }, "密码不一致!"},
        {[&] { return submitReset("13800138000", "1234", "secret", "secret "); }, "密码不一致!"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        const kit::ViewControllerPtr shown = c.submit();
        // Exactly one notice; a second stacked notice fails here.
        EXPECT_EQ(notices(*shown), std::vector<std::string>{c.notice});
        // The screen stays on top, so a rejected form does not navigate.
        EXPECT_EQ(nav->topViewController(), shown);
        // Sending starts the spinner at once; nothing ever started it here.
        EXPECT_EQ(ActivitySpinner::shared().current(), nullptr);
        nav->popToRootViewController(false);
    }
    // Checked after all the cases: none of them sent a request.
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
