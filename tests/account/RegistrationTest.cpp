/*
 * Drives the registration screen against a scripted server: requesting a verification code, its
 * 30-second countdown, and registering followed by an automatic sign-in. CodeControl captures the
 * code button's title and whether it accepts touches, and counting and ready build the two
 * expected shapes, so one comparison checks both. actionsSent lists every request's action in
 * order, which shows which steps a repeated submit sent again.
 */
#include "AccountScreenTest.h"
#include "account/VerifyCodeCountdown.h"
#include "common/FuncPublic.h"
#include "common/SGGatewayApi.h"
#include "common/StoreKey.h"
#include "kit/HttpClient.h"
#include "kit/Runtime.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"

#include <gtest/gtest.h>

namespace {

using account_test::AccountScreenTest;
using support::ScriptedReply;

constexpr const char* kCodeAction = "UserAction_addVCode.action";
constexpr const char* kRegisterAction = "UserAction_addUser.action";
constexpr const char* kSignInAction = "UserAction_userLoginFor2.action";

class RegistrationTest : public AccountScreenTest {
protected:
    // The code control's title and whether a finger can use it.
    struct CodeControl {
        std::string title;
        bool ready;
        bool operator==(const CodeControl&) const = default;
    };
    static CodeControl codeControl(const RegisterVC& screen) {
        // Built from the live button and compared field by field by the defaulted operator.
        return {screen.timeLabel->currentTitle(), screen.timeLabel->acceptsTouches()};
    }
    static CodeControl counting(const char* seconds) {
        // While counting, the title shows the seconds left as two digits, and touches are ignored.
        return {std::string(seconds) + "秒后重新发送", false};
    }
    static CodeControl ready() { return {"发送验证码", true}; }

    std::vector<std::string> actionsSent() const {
        std::vector<std::string> actions;
        for (const auto& request : server.requests())
            actions.push_back(request.action);
        return actions;
    }
};

TEST_F(RegistrationTest, ACodeStartsAThirtySecondCountdownThatIgnoresTaps) {
    const auto screen = openRegistration("13800138000");
    EXPECT_EQ(codeControl(*screen), ready());
    screen->timeLabel->tap();
    // A second tap before the reply sends no second code.
    screen->timeLabel->tap();
    ASSERT_TRUE(waitForRequests(1));
    // The countdown starts at 30 only after the code reply has arrived.
    EXPECT_EQ(codeControl(*screen), counting("30"));
    advance(1);
    EXPECT_EQ(codeControl(*screen), counting("29"));
    // A tap during the countdown sends nothing.
    screen->timeLabel->tap();
    advance(28);
    // 30 - 1 - 28 leaves one second, shown zero-padded as "01".
    EXPECT_EQ(codeControl(*screen), counting("01"));
    advance(1);
    EXPECT_EQ(codeControl(*screen), ready());
    // One code request in all, despite the three taps so far.
    EXPECT_EQ(server.requestsFor(kCodeAction).size(), 1u);

    screen->timeLabel->tap();
    ASSERT_TRUE(waitForRequests(2));
    // A new code restarts the countdown from 30.
    EXPECT_EQ(codeControl(*screen), counting("30"));
}

TEST_F(RegistrationTest, ARefusedCodeRequestLeavesTheControlReadyAndShowsTheMessage) {
    server.reply(kCodeAction, ScriptedReply::json(R"({"success":false,"msg":"请求过于频繁"})"));
    const auto screen = openRegistration("13800138000");
    screen->timeLabel->tap();
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(codeControl(*screen), ready());
    EXPECT_EQ(notices(*screen), std::vector<std::string>{"请求过于频繁"});
    advance(5);
    EXPECT_EQ(codeControl(*screen), ready());
}

// The server read the code request and closed its kept-alive connection without a word: one code goes
// out, the gateway's network alert comes when its time runs out, and the next tap asks again.
TEST_F(RegistrationTest, ACodeRequestWhoseConnectionClosesUnansweredGoesOnceAndAgainOnTheNextTap) {
    keepAConnectionAlive();
    // Replies scripted for the same action are used in order: first the dropped connection, then
    // the success.
    server.reply(kCodeAction, ScriptedReply::droppedConnection());
    server.reply(kCodeAction, ScriptedReply::json(R"({"success":true})"));
    const auto screen = openRegistration("13800138000");
    screen->timeLabel->tap();
    // Waits until the client has no request in flight, then runs what its callbacks queued.
    ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() == 0; }));
    runPending();
    // A single request: the dropped reply is not retried on a new connection.
    ASSERT_EQ(server.requestsFor(kCodeAction).size(), 1u);
    EXPECT_GT(server.requestsFor(kCodeAction).front().connectionUse, 1u) << "on a kept-alive connection";
    EXPECT_EQ(codeControl(*screen), ready());
    // The alert appears only once the gateway's timeout has elapsed.
    advance(SGGatewayApi::kTimeoutSeconds);
    const auto alert =
        std::dynamic_pointer_cast<platform::AlertView>(platform::AlertPresenter::shared().topmost());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "无法与服务器通讯，请连接到移动数据网络或者WIFI");
    platform::AlertPresenter::shared().pressButton("确定");

    screen->timeLabel->tap();
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor(kCodeAction).size() == 2; }));
    ASSERT_TRUE(waitForReplies());
    // The second tap got the success reply and starts the countdown.
    EXPECT_EQ(codeControl(*screen), counting("30"));
}

TEST_F(RegistrationTest, ANewCountdownStartsAgainFromThirty) {
    auto control = std::make_shared<kit::Button>();
    account::VerifyCodeCountdown countdown(control);
    countdown.start();
    advance(10);
    // 30 - 10 leaves 20.
    EXPECT_EQ(control->currentTitle(), "20秒后重新发送");
    countdown.start();
    // Restarting resets the countdown to 30 instead of continuing from 20.
    EXPECT_EQ(control->currentTitle(), "30秒后重新发送");
    advance(29);
    EXPECT_EQ(control->currentTitle(), "01秒后重新发送");
    EXPECT_FALSE(control->isUserInteractionEnabled());
    advance(1);
    EXPECT_EQ(control->currentTitle(), "发送验证码");
    EXPECT_TRUE(control->isUserInteractionEnabled());
    // After reaching zero the countdown reports itself stopped.
    EXPECT_FALSE(countdown.isRunning());
}

TEST_F(RegistrationTest, ARegistrationSignsInWithWhatWasRegisteredAndReturnsHome) {
    server.reply(kSignInAction, ScriptedReply::json(account_test::kSignedIn));
    const auto screen = submitRegistration("13800138000", "1234", "first");
    // Edited after submission, so the sign-in must use the password that was registered.
    screen->passTextField->setText("edited meanwhile");
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{kRegisterAction, kSignInAction}));
    const auto signIn = server.requestsFor(kSignInAction).at(0).form();
    EXPECT_EQ(signIn, (std::multimap<std::string, std::string>{{"mobilenumber", "13800138000"},
                                                               {"Password", "first"}}));
    EXPECT_EQ(runtime.credentials().get(StoreKey::kPassword), "first");
    // The watch count is stored from the scripted sign-in reply.
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kWatchCount), "2");
    // Only home's appearance events were logged.
    EXPECT_EQ(log->take(), (std::vector<std::string>{"Home.willAppear", "Home.didAppear"}));
}

TEST_F(RegistrationTest, AfterAFailedSignInTheNextSubmitOnlySignsIn) {
    server.reply(kSignInAction, ScriptedReply::json(R"({"success":false,"msg":"服务器忙"})"));
    server.reply(kSignInAction, ScriptedReply::json(account_test::kSignedIn));
    const auto screen = submitRegistration("13800138000", "1234", "first");
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor(kSignInAction).size() == 1; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(notices(*screen), std::vector<std::string>{"服务器忙"});
    // A failed sign-in stores no user.
    EXPECT_FALSE(FuncPublic::GetDefaultInfo(StoreKey::kUser).is_object());

    screen->btnSubmit->tap();
    ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == home; }));
    // The second submit sends only a sign-in; the registration is not sent again.
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{kRegisterAction, kSignInAction, kSignInAction}));
    EXPECT_EQ(runtime.credentials().get(StoreKey::kPassword), "first");
}

TEST_F(RegistrationTest, ARefusedRegistrationSignsNoOneInAndMayBeRepeated) {
    server.reply(kRegisterAction, ScriptedReply::json(R"({"success":false,"msg":"验证码错误"})"));
    const auto screen = submitRegistration("13800138000", "0000", "first");
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(notices(*screen), std::vector<std::string>{"验证码错误"});
    // After a refusal the same submit registers again.
    screen->btnSubmit->tap();
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{kRegisterAction, kRegisterAction}));
    EXPECT_EQ(nav->topViewController(), screen);
    // Nothing is stored as a password.
    EXPECT_FALSE(runtime.credentials().get(StoreKey::kPassword));
}

} // namespace
