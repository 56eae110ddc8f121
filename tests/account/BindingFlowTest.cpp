/*
 * Tests watch binding from the add-watch screen through the binding form to the sign-in that
 * follows it. The fixture signs in with no watches and counts SetService notifications. Helpers
 * find controls by tag, count the buttons in the navigation bar's container, fill the form with
 * values a careless form body would mangle, and list the actions the server received. The cases
 * cover controls set by where the screen was opened from, a scanned serial sent unchanged, a
 * refused serial, the order of field checks, binding then sign-in, and a refused sign-in after
 * binding.
 */
#include "account/AddWatchVC.h"
#include "account/BindWatchVC.h"
#include "account/SYQRCodeViewController.h"
#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/Runtime.h"
#include "platform/AlertPresenter.h"
#include "platform/Camera.h"
#include "platform/QRCodeGenerator.h"
#include "support/ScreenServerTest.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;
using Form = std::multimap<std::string, std::string>;

// Two watches, one with a numeric watchid; the binding test reads back their stored copies.
constexpr const char* kSignInReply =
    R"({"success":true,"obj":{"user":{"userid":"u1","mobilenumber":"13800000000"},
    "userWatchs":[{"sn":"SN-1","watchid":7,"badynick":"宝贝","usertype":1},{"sn":"SN-2","watchid":"8"}]}})";

class BindingFlowTest : public support::ScreenServerTest {
protected:
    BindingFlowTest() {
        storeSignedIn({});
        // Counts SetService posts; the token is kept in a field for the fixture's life.
        setService = runtime.notificationCenter().addObserver("SetService",
                                                              [this](const auto&) { ++setServicePosts; });
    }

    template <class Control> std::shared_ptr<Control> control(kit::ViewController& screen, int tag) {
        // A missing tag and a control of another type both give null, and the failure names the
        // tag.
        auto found = std::dynamic_pointer_cast<Control>(screen.view()->viewWithTag(tag));
        EXPECT_TRUE(found) << "tag " << tag;
        return found;
    }

    int barButtonCount() const {
        int count = 0;
        // No container means no bar buttons, so the count is 0.
        if (const auto container =
                nav->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag)) {
            for (const auto& subview : container->subviews())
                count += std::dynamic_pointer_cast<kit::Button>(subview) ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<BindWatchVC> filledForm(int sexSegment = 0) {
        auto form = std::make_shared<BindWatchVC>();
        form->setSn("SN-9");
        show(form);
        control<kit::TextField>(*form, BindWatchVC::kWatchPhoneTag)->setText("13900000000");
        // The & and = check that the nickname reaches the server unsplit.
        control<kit::TextField>(*form, BindWatchVC::kNicknameTag)->setText("小&明=1");
        control<kit::TextField>(*form, BindWatchVC::kRelationTag)->setText("爸爸");
        control<kit::SegmentedControl>(*form, BindWatchVC::kSexTag)->tapSegment(sexSegment);
        return form;
    }

    void submit(BindWatchVC& form) { control<kit::Button>(form, BindWatchVC::kSubmitTag)->tap(); }

    std::vector<std::string> actions() const {
        std::vector<std::string> names;
        for (const auto& request : server.requests())
            names.push_back(request.action);
        return names;
    }

    int setServicePosts = 0;
    kit::ObserverToken setService;
};

TEST_F(BindingFlowTest, AddWatchControlsFollowWhereItWasOpenedFrom) {
    struct Case {
        std::string source;
        bool changeAccountShown;
        int barButtons;
    };
    // An empty source shows the change-account button and no bar button; source "2" hides it and
    // adds one bar button.
    for (const auto& [source, changeAccountShown, barButtons] : {Case{"", true, 0}, Case{"2", false, 1}}) {
        SCOPED_TRACE("source " + source);
        auto screen = std::make_shared<AddWatchVC>();
        screen->setSource(source);
        show(screen);
        EXPECT_EQ(control<kit::Button>(*screen, AddWatchVC::kChangeAccountTag)->isHidden(),
                  !changeAccountShown);
        EXPECT_EQ(barButtonCount(), barButtons);
        nav->popToRootViewController(false);
    }
}

TEST_F(BindingFlowTest, ScannedTextIsCheckedUnchangedAndOpensTheForm) {
    // Spaces, & and = check that the scanned text reaches the server untrimmed and unsplit.
    const std::string scanned = " SN 42&x=1 宝贝 ";
    auto screen = show(std::make_shared<AddWatchVC>());
    control<kit::Button>(*screen, AddWatchVC::kScanButtonTag)->tap();
    advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<SYQRCodeViewController>(screen->presentedViewController()));
    // Feeds the camera a QR image holding the scanned text.
    ASSERT_TRUE(platform::Camera::shared().feed(platform::QRCodeGenerator::qrImageForString(scanned, 200)));
    // runPending delivers the scan, then advance(1) lets the dismissal finish.
    runPending();
    advance(1);
    EXPECT_FALSE(screen->presentedViewController()) << "the scanner is dismissed";

    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(server.lastRequest().action, "UserAction_findSn.action");
    // form() compares as a multimap, so field names and values are checked here but not their
    // order.
    EXPECT_EQ(server.lastRequest().form(), (Form{{"sn", scanned}, {"userPhone", "13800000000"}}));
    // Lets the push of the form finish before the top screen is read.
    advance(1);
    auto form = std::dynamic_pointer_cast<BindWatchVC>(nav->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(barButtonCount(), 0) << "the form has no back control";
}

TEST_F(BindingFlowTest, RefusedSerialShowsTheServersMessage) {
    server.reply("UserAction_findSn.action",
                 ScriptedReply::json(R"({"success":false,"msg":"该手表已被绑定"})"));
    auto screen = show(std::make_shared<AddWatchVC>());
    // Calls validSn directly, without the scanner.
    screen->validSn("SN-1");
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(noticeTexts(*screen->view()), std::vector<std::string>{"该手表已被绑定"});
    // After a refusal the add-watch screen stays on top.
    EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(BindingFlowTest, FormChecksItsFieldsInOrder) {
    struct Case {
        int emptiedTag;
        std::string notice;
    };
    // Each case empties one field of an otherwise full form, so only that field's notice shows.
    for (const auto& [tag, notice] :
         {Case{BindWatchVC::kWatchPhoneTag, "手表号码不能为空"},
          Case{BindWatchVC::kNicknameTag, "昵称不能为空"}, Case{BindWatchVC::kRelationTag, "关系不能为空"}}) {
        auto form = filledForm();
        control<kit::TextField>(*form, tag)->setText("");
        submit(*form);
        EXPECT_EQ(noticeTexts(*form->view()), std::vector<std::string>{notice});
        nav->popToRootViewController(false);
    }
    // With every field empty, this form shows only the serial notice, so the serial is checked
    // before the other fields.
    auto noSerial = show(std::make_shared<BindWatchVC>());
    submit(*noSerial);
    EXPECT_EQ(noticeTexts(*noSerial->view()), std::vector<std::string>{"sn码不能为空"});
    // runPending lets out anything queued before the count is checked.
    runPending();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(BindingFlowTest, BindingSendsTheFormThenSignsInWithTheStoredPassword) {
    server.reply("UserAction_userLoginFor2.action", ScriptedReply::json(kSignInReply));
    // Segment 0 must send badysex "1", and segment 1 must send "2".
    for (const auto& [segment, badysex] : {std::pair{0, "1"}, std::pair{1, "2"}}) {
        SCOPED_TRACE(badysex);
        const std::size_t before = server.requestCount();
        auto form = filledForm(segment);
        submit(*form);
        // Two requests each round: the binding, then the sign-in after it.
        ASSERT_TRUE(waitForReplies(before + 2));
        const auto requests = server.requests();
        EXPECT_EQ(requests[before].action, "UserAction_addWatch.action");
        EXPECT_EQ(requests[before].form(), (Form{{"sn", "SN-9"},
                                                 {"userid", "u1"},
                                                 {"watchnumber", "13900000000"},
                                                 {"badynick", "小&明=1"},
                                                 {"badysex", badysex},
                                                 {"relationship", "爸爸"}}));
        EXPECT_EQ(requests[before + 1].action, "UserAction_userLoginFor2.action");
        // Sign-in uses the stored number and password, not anything typed into the form.
        EXPECT_EQ(requests[before + 1].form(),
                  (Form{{"mobilenumber", "13800000000"}, {"Password", "secret"}}));
        EXPECT_EQ(nav->topViewController(), homeScreen) << "back at the root, without animation";
    }
    // The last sign-in reply's watches are stored under indexed keys and their copies, with the
    // count as text.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("userWatchs0")["sn"], "SN-1");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("copy_userWatchs1")["watchid"], "8");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("watchCount"), "2");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("password"), "secret");
    // One post per successful sign-in, over two rounds.
    EXPECT_EQ(setServicePosts, 2);
}

TEST_F(BindingFlowTest, RefusedSignInAfterBindingLetsTheUserLeaveAndOnlySignsInAgain) {
    struct Case {
        const char* name;
        const char* reply;
        std::string notice;
    };
    // Three failed sign-ins: a refusal, a success whose obj is not an object and whose message is
    // empty, and a success without obj whose own message is shown.
    const Case cases[] = {
        {"refused", R"({"success":false,"msg":"密码错误"})", "密码错误"},
        {"malformed success", R"({"success":true,"msg":"","obj":"nobody"})", "登录返回的数据有误"},
        {"malformed success that says why", R"({"success":true,"msg":"账号已停用"})", "账号已停用"},
    };
    for (const auto& [name, reply, notice] : cases) {
        SCOPED_TRACE(name);
        server.reply("UserAction_userLoginFor2.action", ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        auto form = filledForm();
        submit(*form);
        ASSERT_TRUE(waitForReplies(before + 2));
        // The watch stays bound although sign-in failed.
        EXPECT_TRUE(form->isBound());
        EXPECT_EQ(nav->topViewController(), form);
        EXPECT_EQ(noticeTexts(*form->view()), std::vector<std::string>{notice});
        EXPECT_EQ(platform::AlertPresenter::shared().visible().size(), 1u) << "says the watch is bound";
        platform::AlertPresenter::shared().pressButton("确定");
        EXPECT_FALSE(FuncPublic::GetDefaultInfo("userWatchs0").is_object()) << "nobody was signed in";
        EXPECT_EQ(setServicePosts, 0);

        // Submitting again retries only the sign-in.
        submit(*form);
        ASSERT_TRUE(waitForReplies(before + 3));
        EXPECT_EQ(server.lastRequest().action, "UserAction_userLoginFor2.action") << "no second binding";

        // After the failed sign-in the bar has one button, and tapping it returns to the home
        // screen.
        ASSERT_EQ(barButtonCount(), 1) << "a way back to the home screen";
        auto container = nav->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag);
        for (const auto& subview : container->subviews()) {
            if (auto button = std::dynamic_pointer_cast<kit::Button>(subview))
                button->tap();
        }
        advance(1);
        EXPECT_EQ(nav->topViewController(), homeScreen);
    }
}

} // namespace
