/*
 * Tests the invitation screen: as it appears it asks the server for a code for the stored user and
 * watch, shows the code in a label and offers it by message through the composer it presents. The
 * fixture signs in with one watch, scripts the code reply before showing the screen and waits for
 * that reply. compose clears the system-event log, taps the invitation button and returns what was
 * presented.
 */
#include "account/AddNewPartner.h"

#include "BindingScreenTest.h"
#include "kit/Label.h"
#include "kit/SystemEvents.h"
#include "platform/MessageComposeViewController.h"
#include "support/CapturedStderr.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using account_test::watchRecord;
using platform::MessageComposeResult;
using support::ScriptedReply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kCode = "4821";

class AddNewPartnerTest : public account_test::BindingScreenTest {
protected:
    // Watch 7 is the one the code request must name.
    AddNewPartnerTest() { storeSignedIn({watchRecord("7", "小明")}); }

    // The screen, once the reply to its request for a code has arrived.
    std::shared_ptr<AddNewPartner> openInvitation(
        const std::string& reply = std::string(R"({"success":1,"msg":"ok","obj":")") + kCode + "\"}") {
        // Scripted before the screen is shown, because the request goes out as it appears.
        server.reply("UserAction_addICode.action", ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        auto screen = show(std::make_shared<AddNewPartner>());
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_TRUE(waitForReplies(before + 1));
        return screen;
    }

    // Searches the whole view tree depth-first for a label with exactly this text.
    bool shows(kit::View& view, const std::string& text) {
        if (auto* label = dynamic_cast<kit::Label*>(&view); label && label->text() == text)
            return true;
        for (const auto& subview : view.subviews())
            if (shows(*subview, text))
                return true;
        return false;
    }

    // The composer the screen presented, after the invitation button was tapped.
    std::shared_ptr<platform::MessageComposeViewController> compose(AddNewPartner& screen) {
        // Clears earlier events so the test sees only the ones this tap causes.
        kit::SystemEvents::shared().take();
        button(*screen.view(), "通过短信邀请")->tap();
        // Lets the presentation finish before presentedViewController is read.
        advance(1);
        return std::dynamic_pointer_cast<platform::MessageComposeViewController>(
            screen.presentedViewController());
    }
};

TEST_F(AddNewPartnerTest, TheCodeIsAskedForShownAndOfferedByMessage) {
    auto screen = openInvitation();
    EXPECT_EQ(server.lastRequest().action, "UserAction_addICode.action");
    EXPECT_EQ(server.lastRequest().formInOrder(), (Pairs{{"userid", "u1"}, {"watchid", "7"}}));
    EXPECT_EQ(screen->code(), kCode);
    EXPECT_TRUE(shows(*screen->view(), std::string("邀请码:") + kCode));

    const auto composer = compose(*screen);
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->body(), std::string("朗禾伴邀请码: ") + kCode);
    EXPECT_TRUE(composer->recipients().empty());
    EXPECT_EQ(
        kit::SystemEvents::shared().take(),
        std::vector<std::string>{std::string("sms composer shown: body \"朗禾伴邀请码: ") + kCode + "\""});

    // Coming on screen again with a code asks for none.
    ASSERT_TRUE(composer->finish(MessageComposeResult::Cancelled));
    advance(1);
    // runPending lets a second request go out if one was queued; a count of one shows the code was
    // not asked for again.
    runPending();
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(AddNewPartnerTest, OnlyASentMessageIsAcknowledged) {
    auto screen = openInvitation();
    for (const auto& [result, notices] :
         {std::pair{MessageComposeResult::Cancelled, std::vector<std::string>{}},
          std::pair{MessageComposeResult::Failed, std::vector<std::string>{}},
          std::pair{MessageComposeResult::Sent, std::vector<std::string>{"短信发送成功"}}}) {
        SCOPED_TRACE(static_cast<int>(result));
        const auto composer = compose(*screen);
        ASSERT_TRUE(composer);
        ASSERT_TRUE(composer->finish(result));
        advance(1);
        EXPECT_FALSE(screen->presentedViewController()) << "dismissed in every case";
        // Sent is the last case, since its notice could still be showing in a later case.
        EXPECT_EQ(noticeTexts(*screen->view()), notices);
    }
}

TEST_F(AddNewPartnerTest, ARefusedCodeIsAskedForAgainNextTime) {
    auto screen = openInvitation(R"({"success":0,"msg":"请稍后再试"})");
    // After a refusal there is no code and no button to offer one.
    EXPECT_FALSE(screen->code());
    EXPECT_FALSE(button(*screen->view(), "通过短信邀请"));
    EXPECT_EQ(noticeTexts(*screen->view()), std::vector<std::string>{"请稍后再试"});
    // A numeric obj is taken as the code's text.
    server.reply("UserAction_addICode.action", ScriptedReply::json(R"({"success":1,"obj":9931})"));
    // Appearing again without a code sends a second request, so the wait is for two.
    screen->viewWillAppear(false);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(screen->code(), "9931");
}

TEST_F(AddNewPartnerTest, NoLogLineCarriesTheCode) {
    // Capture starts before the screen opens, so the request and reply log lines are caught.
    support::captureStderr();
    auto screen = openInvitation();
    const std::string log = support::capturedStderr();
    EXPECT_EQ(screen->code(), kCode);
    // The reply is logged once, by the gateway, with its code masked.
    EXPECT_NE(log.find(R"("obj":"***")"), std::string::npos) << log;
    // The code must appear nowhere in the log, not only in the reply line.
    EXPECT_EQ(log.find(kCode), std::string::npos) << log;
}

} // namespace
