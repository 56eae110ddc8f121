/*
 * Drives the scan-and-bind flow and the invitation-code flow against a scripted server, starting
 * from a signed-in account that holds two watches, ids 7 and 8. Each test shows a screen, taps its
 * control and waits for the replies. It then checks the request forms in order, the stored watch
 * records and watchCount, the notices, the alerts and the names collected in posted. A successful
 * binding writes the new record to copy_userWatchs2 and makes it the current userWatchs0, while
 * copy_userWatchs1 keeps the second stored watch. Any refusal must leave the list exactly as
 * expectNothingStored describes.
 */
#include "BindingScreenTest.h"
#include "account/AddBabyInfoTwoVC.h"
#include "account/AddWatchOneVC.h"
#include "account/AddWatchTwoVC.h"
#include "account/SYQRCodeViewController.h"
#include "account/ScanResultVC.h"
#include "kit/TextBound.h"
#include "kit/UserDefaults.h"
#include "platform/Camera.h"
#include "platform/QRCodeGenerator.h"
#include "support/WheelFinger.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using account_test::watchRecord;
using support::ScriptedReply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class OlderBindingFlowTest : public account_test::BindingScreenTest {
protected:
    // Every test starts with watchCount 2 and the watch with id 7 as userWatchs0.
    OlderBindingFlowTest() { storeSignedIn({watchRecord("7", "甲"), watchRecord("8", "乙")}); }

    // Opens the scan-result screen as if a scan had handed over the text as its sn entry; the
    // tests expect that text to be sent verbatim, as sn and later as watchid.
    std::shared_ptr<ScanResultVC> scanResult(const std::string& text) {
        auto screen = std::make_shared<ScanResultVC>();
        screen->setHandOver({{"sn", text}});
        return show(screen);
    }

    // The stored list before any binding: two watches, the first current.
    void expectNothingStored() {
        EXPECT_EQ(FuncPublic::GetDefaultInfo("watchCount"), "2");
        // copy_userWatchs2 stays null because no third slot was written, and an empty posted means
        // no notification went out.
        EXPECT_TRUE(FuncPublic::GetDefaultInfo("copy_userWatchs2").is_null());
        EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0"), watchRecord("7", "甲"));
        EXPECT_TRUE(posted.empty());
    }

    // The invitation screen with its code accepted for a watch with id 5.
    std::shared_ptr<AddWatchOneVC> invited() {
        // The reply gives watchid and watchphonenumber as numbers, badyicon as null and an extra
        // nested object; the member record checked later holds them as strings, badyicon as an
        // empty string, and has no extra entry.
        server.reply("UserAction_iCodeUserWatch.action",
                     ScriptedReply::json(R"({"success":1,"msg":"ok","obj":{"sn":"SN-5","watchid":5,
                     "badynick":"小红","watchphonenumber":13900000005,"badyicon":null,"extra":{"a":1}}})"));
        auto screen = show(std::make_shared<AddWatchOneVC>());
        // The space in the code is kept: the form sends iCode as 12 34 unchanged.
        screen->codeField()->setText("12 34");
        button(*screen->view(), "下一步")->tap();
        EXPECT_TRUE(waitForReplies(1));
        return screen;
    }
};

// A QR image of the text fed to the camera closes the scanner and pushes the scan result with the
// text intact, including its leading and trailing spaces and the ampersand; no request is sent
// before the confirm button is tapped.
TEST_F(OlderBindingFlowTest, TheScannedTextOpensTheScanResult) {
    const std::string scanned = " W-9 &x=1 ";
    auto start = show(std::make_shared<AddWatchTwoVC>());
    button(*start->view(), "开始扫描二维码")->tap();
    // The second of clock time lets the scanner finish being presented before the test looks for
    // it.
    advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<SYQRCodeViewController>(start->presentedViewController()));
    ASSERT_TRUE(platform::Camera::shared().feed(platform::QRCodeGenerator::qrImageForString(scanned, 200)));
    runPending();
    advance(1);
    EXPECT_FALSE(start->presentedViewController());
    auto result = std::dynamic_pointer_cast<ScanResultVC>(nav->topViewController());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->scannedText(), scanned);
    EXPECT_EQ(server.requestCount(), 0u) << "nothing is sent before the person confirms";
}

// Validation goes first and sends only sn; binding follows with userid and the scanned text as
// watchid. The reply's own watchid is not used, so the stored record carries W 9&x.
TEST_F(OlderBindingFlowTest, BindingAsAdministratorStoresTheWatchAfterTheStoredOnes) {
    server.reply("UserAction_bindUserWatch.action",
                 ScriptedReply::json(
                     R"({"success":1,"msg":"绑定成功","obj":{"sn":"SN-9","watchphonenumber":13900000009,
                 "watchid":"ignored","list":[1]}})"));
    auto screen = scanResult("W 9&x");
    button(*screen->view(), "确定")->tap();
    ASSERT_TRUE(waitForReplies(2));
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].action, "UserAction_validateSn.action");
    EXPECT_EQ(requests[0].formInOrder(), (Pairs{{"sn", "W 9&x"}}));
    EXPECT_EQ(requests[1].action, "UserAction_bindUserWatch.action");
    EXPECT_EQ(requests[1].formInOrder(), (Pairs{{"userid", "u1"}, {"watchid", "W 9&x"}}));

    // The record is built from the reply and the screen: the phone number as a string, usertype 1
    // for an administrator, an empty relationship and the nickname 宝贝. The reply's list is not
    // kept.
    const kit::Json record = {{"badynick", "宝贝"}, {"relationship", ""}, {"watchphonenumber", "13900000009"},
                              {"usertype", "1"},    {"sn", "SN-9"},       {"watchid", "W 9&x"}};
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs2"), record);
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0"), record);
    EXPECT_EQ(FuncPublic::GetDefaultInfo("watchCount"), "3");
    // The second stored watch stays in copy_userWatchs1, so the new watch went into a third slot
    // after it, and watchCount moves from 2 to 3.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs1"), watchRecord("8", "乙"));
    EXPECT_EQ(posted, std::vector<std::string>{"SetService"});

    EXPECT_EQ(alertMessage(), "注册成功,去完善宝贝资料");
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    // One second lets the push of the child-details screen finish after the alert is dismissed.
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<AddBabyInfoTwoVC>(nav->topViewController()));
}

// A validateSn reply whose success is false stops the flow after one request. An alert is shown
// instead of a notice, and its button leads to the invitation-code screen; nothing is bound or
// stored.
TEST_F(OlderBindingFlowTest, AWatchWithAnAdministratorLeadsToTheInvitationCode) {
    server.reply("UserAction_validateSn.action",
                 ScriptedReply::json(R"({"success":false,"msg":"该设备已激活"})"));
    auto screen = scanResult("W-9");
    button(*screen->view(), "确定")->tap();
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(alertMessage(),
              "当前手表已被绑定，我们已向手表管理发送通知，请向手表管理员获取邀请码进行注册或绑定该设备。");
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<AddWatchOneVC>(nav->topViewController()));
    EXPECT_EQ(server.requestCount(), 1u);
    expectNothingStored();
}

TEST_F(OlderBindingFlowTest, RefusalsAndRepliesWithoutAWatchStoreNothing) {
    struct Case {
        const char* name;
        const char* validate;
        const char* bind;
        std::string notice;
    };
    // A binding reply with success 1 still counts as a failure when obj is a string or an object
    // without sn. The reply's msg becomes the only notice, and no alert appears.
    const Case cases[] = {
        {"serial refused", R"({"success":0,"msg":"序列号无效"})", nullptr, "序列号无效"},
        {"binding refused", R"({"success":1})", R"({"success":0,"msg":"绑定失败"})", "绑定失败"},
        {"obj not a record", R"({"success":1})", R"({"success":1,"msg":"绑定成功","obj":"SN-9"})",
         "绑定成功"},
        {"no serial", R"({"success":1})", R"({"success":1,"msg":"绑定成功","obj":{"watchphonenumber":"1"}})",
         "绑定成功"},
    };
    for (const auto& [name, validate, bind, notice] : cases) {
        SCOPED_TRACE(name);
        server.reply("UserAction_validateSn.action", ScriptedReply::json(validate));
        if (bind)
            server.reply("UserAction_bindUserWatch.action", ScriptedReply::json(bind));
        // Expected running total: one validate request, plus the bind request when the case
        // scripts one. For example, 0 requests before and the binding-refused case give 2.
        const std::size_t expected = server.requestCount() + (bind ? 2 : 1);
        auto screen = scanResult("W-9");
        button(*screen->view(), "确定")->tap();
        ASSERT_TRUE(waitForReplies(expected));
        EXPECT_EQ(noticeTexts(*screen->view()), std::vector<std::string>{notice});
        EXPECT_TRUE(platform::AlertPresenter::shared().visible().empty());
        expectNothingStored();
        nav->popToRootViewController(false);
    }
}

// An empty code stops on the screen with a notice and no request.
TEST_F(OlderBindingFlowTest, AnEmptyInvitationCodeIsNotSent) {
    auto screen = show(std::make_shared<AddWatchOneVC>());
    button(*screen->view(), "下一步")->tap();
    runPending();
    EXPECT_EQ(noticeTexts(*screen->view()), std::vector<std::string>{"邀请码不能为空"});
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(OlderBindingFlowTest, AnAcceptedCodeStoresTheMemberAndTheRelationshipSent) {
    auto screen = invited();
    EXPECT_EQ(server.lastRequest().action, "UserAction_iCodeUserWatch.action");
    EXPECT_EQ(server.lastRequest().formInOrder(), (Pairs{{"userid", "u1"}, {"iCode", "12 34"}}));
    const kit::Json member = {{"badynick", "小红"}, {"relationship", ""}, {"watchphonenumber", "13900000005"},
                              {"usertype", "2"},    {"sn", "SN-5"},       {"watchid", "5"},
                              {"badyicon", ""}};
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs2"), member);
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0"), member);
    EXPECT_EQ(FuncPublic::GetDefaultInfo("watchCount"), "3");
    EXPECT_EQ(posted, std::vector<std::string>{"SetService"});

    // The relationship wheel appears only after the code is accepted; it offers seven rows, and
    // row 1 is chosen before done is called.
    kit::PickerView* picker = wheel(*screen);
    ASSERT_TRUE(picker && picker->isVisible());
    EXPECT_EQ(picker->numberOfRows(0), 7);
    support::turnToRow(*picker, 1, 0);
    server.reply("UserAction_updateRelationship.action", ScriptedReply::json(R"({"success":1,"msg":"好"})"));
    screen->done();
    // The wheel stays, and a later turn of it does not change what was sent.
    EXPECT_TRUE(picker->isVisible());
    // Turning to row 2 after done must not change the form already sent, which still carries the
    // row-1 relationship.
    support::turnToRow(*picker, 2, 0);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(server.lastRequest().formInOrder(),
              (Pairs{{"userid", "u1"}, {"watchid", "5"}, {"relationship", "妈妈"}}));
    EXPECT_EQ(stored("copy_userWatchs2", "relationship"), "妈妈");
    EXPECT_EQ(stored("userWatchs0", "relationship"), "妈妈");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs1"), watchRecord("8", "乙"));
    EXPECT_EQ(noticeTexts(*screen->view()), std::vector<std::string>{"添加成功"});

    // GotoRoot is posted between 0.6 s and 0.8 s after the relationship reply, and one more second
    // finishes the pop back to the home screen alone.
    advance(0.6);
    EXPECT_EQ(posted, std::vector<std::string>{"SetService"});
    advance(0.2);
    EXPECT_EQ(posted, (std::vector<std::string>{"SetService", "GotoRoot"}));
    advance(1);
    EXPECT_EQ(nav->viewControllers(), std::vector<kit::ViewControllerPtr>{homeScreen});
}

// A nickname of 4.3 million characters is stored cut down by TextBound::bounded. Reading through a
// fresh UserDefaults on the same path checks what was written to storage, not values held in
// memory.
TEST_F(OlderBindingFlowTest, AWatchNameOfMegabytesIsStoredAsFarAsItIsEverDrawn) {
    const std::string hugeName(4'300'000, 'x');
    server.reply("UserAction_iCodeUserWatch.action",
                 ScriptedReply::json(kit::Json{
                     {"success", 1}, {"obj", {{"sn", "SN-5"}, {"watchid", 5}, {"badynick", hugeName}}}}
                                         .dump()));
    auto screen = show(std::make_shared<AddWatchOneVC>());
    screen->codeField()->setText("12 34");
    button(*screen->view(), "下一步")->tap();
    ASSERT_TRUE(waitForReplies(1));

    // What the next launch reads from the same home: the new watch beside the stored ones.
    const kit::UserDefaults relaunched(runtime.userDefaults().path());
    EXPECT_EQ(relaunched.value("userWatchs0")["badynick"], kit::TextBound::bounded(hugeName));
    EXPECT_EQ(relaunched.value("copy_userWatchs2")["sn"], "SN-5");
    EXPECT_EQ(relaunched.value("copy_userWatchs1"), watchRecord("8", "乙"));
    EXPECT_EQ(relaunched.value("watchCount"), "3");
}

// A refused relationship leaves the stored relationship empty and shows the reply's msg. No
// GotoRoot follows within a second, so posted still holds only SetService.
TEST_F(OlderBindingFlowTest, ARefusedRelationshipIsNotStored) {
    auto screen = invited();
    server.reply("UserAction_updateRelationship.action",
                 ScriptedReply::json(R"({"success":0,"msg":"修改失败"})"));
    screen->done();
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(stored("userWatchs0", "relationship"), "");
    EXPECT_EQ(noticeTexts(*screen->view()), std::vector<std::string>{"修改失败"});
    advance(1);
    EXPECT_EQ(posted, std::vector<std::string>{"SetService"});
}

// Three replies fail the code: a plain refusal, an obj without watchid even with success 1, and an
// obj that is an array. Each one shows msg, keeps the wheel hidden and stores nothing.
TEST_F(OlderBindingFlowTest, ARefusedCodeShowsTheMessageAndStoresNothing) {
    for (const auto& [reply, notice] :
         {std::pair<const char*, std::string>{R"({"success":0,"msg":"邀请码错误"})", "邀请码错误"},
          {R"({"success":1,"msg":"已绑定","obj":{"sn":"SN-5"}})", "已绑定"},
          {R"({"success":1,"msg":"已绑定","obj":[5]})", "已绑定"}}) {
        SCOPED_TRACE(reply);
        server.reply("UserAction_iCodeUserWatch.action", ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        auto screen = show(std::make_shared<AddWatchOneVC>());
        screen->codeField()->setText("1234");
        button(*screen->view(), "下一步")->tap();
        ASSERT_TRUE(waitForReplies(before + 1));
        EXPECT_EQ(noticeTexts(*screen->view()), std::vector<std::string>{notice});
        // The wheel may not exist at all before an accepted code, so the check tolerates null.
        EXPECT_FALSE(wheel(*screen) && wheel(*screen)->isVisible());
        expectNothingStored();
        nav->popToRootViewController(false);
    }
}

} // namespace
