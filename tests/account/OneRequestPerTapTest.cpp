/*
 * Checks that each form's submit control starts only one request chain when it is tapped twice
 * while the first reply is held back. The runtime's HTTP reply gate holds every reply that
 * arrives. The test taps twice through the window, waits until every pending request's reply is
 * held, and counts the requests sent. Releasing the gate and settling lets each chain go on;
 * afterwards the actions sent since the form opened are counted against the form's expectation,
 * and watchCount is compared. Each form starts from a fresh two-watch sign-in.
 */
#include "BindingScreenTest.h"
#include "account/AddBabyInfoTwoVC.h"
#include "account/AddBabyInfoVC.h"
#include "account/AddshipVC.h"
#include "account/BindWatchVC.h"
#include "account/ScanResultVC.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "support/WindowFinger.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using account_test::watchRecord;
using support::ScriptedReply;
using Counts = std::map<std::string, std::size_t>;

// A person taps a form's final control twice on a slow line: the first request's reply is held back
// while the second tap lands.
class OneRequestPerTapTest : public account_test::BindingScreenTest {
protected:
    // Scripts a success for every action the forms reach. A later server.reply in a test could add
    // to these.
    OneRequestPerTapTest() {
        storeSignedIn({watchRecord("7", "甲"), watchRecord("8", "乙")});
        server.reply("UserAction_validateSn.action", ScriptedReply::json(R"({"success":1})"));
        server.reply("UserAction_bindUserWatch.action",
                     ScriptedReply::json(R"({"success":1,"obj":{"sn":"SN-9","watchphonenumber":"139"}})"));
        // The login reply lists two watches, so after BindWatchVC's chain the stored watchCount is
        // 2, not 3.
        server.reply("UserAction_userLoginFor2.action",
                     ScriptedReply::json(R"({"success":true,"obj":{"user":{"userid":"u1"},
                     "userWatchs":[{"sn":"SN-7","watchid":"7"},{"sn":"SN-9","watchid":"9"}]}})"));
        server.reply("UserAction_updateUserInfo.action",
                     ScriptedReply::json(R"({"success":1,"msg":"ok","obj":"/h.png"})"));
        server.reply("UserAction_updateRelationship.action",
                     ScriptedReply::json(R"({"success":1,"msg":"ok"})"));
    }

    // A finger taps the field, types, and taps the form's background, which ends editing.
    void typeInto(kit::ViewController& form, int tag, const std::string& text) {
        // Tapping through the window goes through hit testing, unlike calling
        // becomeFirstResponder. The tap at {300, 100} must land on the form's background for
        // editing to end.
        auto field = tagged<kit::TextField>(form, tag);
        support::tapThroughWindow(*field);
        ASSERT_TRUE(field->isEditing());
        field->type(text);
        support::WindowFinger(*window).tap({300, 100});
        ASSERT_FALSE(field->isEditing());
    }

    // Shows a child-details form with every field it requires filled in.
    std::shared_ptr<kit::ViewController> showChildDetails(std::shared_ptr<ChildDetailsForm> form) {
        show(form);
        form->nicknameField()->setText("明");
        form->birthdayField()->setText("2020-01-02");
        form->relationshipField()->setText("爸爸");
        return form;
    }

    // The actions of the requests after the first `skipped`, with how often each was sent.
    Counts sentAfter(std::size_t skipped) const {
        Counts counts;
        const auto requests = server.requests();
        for (std::size_t i = skipped; i < requests.size(); ++i)
            ++counts[requests[i].action];
        return counts;
    }

    // Bound once when the fixture is built, to the gate of the runtime's HTTP client, which every
    // form's requests pass through.
    kit::HttpReplyGate& gate = runtime.http().replyGate();
};

// One form under test: how to open it filled in, the label of its submit control, and the actions
// and watch count it must end with.
struct Form {
    const char* name;
    // Shows the form filled in; returns it.
    std::function<std::shared_ptr<kit::ViewController>()> open;
    const char* control;
    Counts expected;
    // "watchCount" once the replies are in.
    const char* watchCount;
};

TEST_F(OneRequestPerTapTest, ASecondTapWhileTheReplyIsHeldBackSendsNothing) {
    const Form forms[] = {
        {"BindWatchVC",
         [this] {
             auto form = std::make_shared<BindWatchVC>();
             form->setSn("SN-9");
             show(form);
             typeInto(*form, BindWatchVC::kWatchPhoneTag, "139");
             typeInto(*form, BindWatchVC::kNicknameTag, "明");
             typeInto(*form, BindWatchVC::kRelationTag, "爸爸");
             return form;
         },
         "提交",
         {{"UserAction_addWatch.action", 1}, {"UserAction_userLoginFor2.action", 1}},
         "2"},
        {"ScanResultVC",
         [this] {
             auto form = std::make_shared<ScanResultVC>();
             form->setHandOver({{"sn", "W9"}});
             return std::static_pointer_cast<kit::ViewController>(show(form));
         },
         "确定",
         {{"UserAction_validateSn.action", 1}, {"UserAction_bindUserWatch.action", 1}},
         "3"},
        {"AddBabyInfoTwoVC",
         [this] { return showChildDetails(std::make_shared<AddBabyInfoTwoVC>()); },
         "完  成",
         {{"UserAction_updateUserInfo.action", 1}},
         "2"},
        {"AddBabyInfoVC",
         [this] { return showChildDetails(std::make_shared<AddBabyInfoVC>()); },
         "完  成",
         {{"UserAction_updateUserInfo.action", 1}},
         "2"},
        {"AddshipVC",
         [this] {
             auto form = show(std::make_shared<AddshipVC>());
             form->relationshipField()->setText("爸爸");
             return std::static_pointer_cast<kit::ViewController>(form);
         },
         "完成",
         {{"UserAction_updateRelationship.action", 1}},
         "2"},
    };
    for (const auto& [name, open, control, expected, watchCount] : forms) {
        SCOPED_TRACE(name);
        // The sign-in is stored again each round because an earlier form may have changed the
        // list; ScanResultVC, for example, raises watchCount to 3.
        storeSignedIn({watchRecord("7", "甲"), watchRecord("8", "乙")});
        const auto before = server.requestCount();
        auto form = open();
        // A failed ASSERT inside typeInto returns only from typeInto, so the failure is checked
        // here to stop the whole test.
        if (HasFatalFailure())
            return;
        // Holding starts before the first tap, so the second tap lands before any reply can be
        // handled.
        gate.setHolding(true);
        const auto submit = button(*form->view(), control);
        ASSERT_TRUE(submit);
        support::tapThroughWindow(*submit);
        support::tapThroughWindow(*submit);
        // Every request sent has come back and waits at the gate.
        ASSERT_TRUE(waitUntil([&] { return gate.heldCount() == runtime.http().pendingCount(); }));
        // Exactly one request since the form opened; the rest of each chain is sent only after the
        // gate is released.
        EXPECT_EQ(server.requestCount() - before, 1u);
        gate.setHolding(false);
        settleReplies();
        EXPECT_EQ(sentAfter(before), expected);
        EXPECT_EQ(FuncPublic::GetDefaultInfo("watchCount"), watchCount);
        // The chain may end in at most one alert; each alert is dismissed so that the next form
        // starts with none.
        EXPECT_LE(platform::AlertPresenter::shared().visible().size(), 1u);
        while (!platform::AlertPresenter::shared().visible().empty())
            platform::AlertPresenter::shared().pressButton("确定");
        // One second lets any delayed navigation finish before the stack is popped to the root.
        advance(1);
        nav->popToRootViewController(false);
        runPending();
    }
}

} // namespace
