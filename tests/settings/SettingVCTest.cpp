/*
 * Drives the settings hub on the shared settings fixture. Loading it sends a step-count query and
 * a version check, and pushed step counts update its label only for the current watch. The bill
 * query goes to the watch that is current at the time of the call, and grid buttons and the header
 * row open their screens. The bar title gains a chooser mark when there are several watches, and
 * the QR button presents a binding card. settle(n) waits until n requests in all have been seen
 * and answered, so each count below is cumulative across the test.
 */
#include "settings/SettingVC.h"

#include "SettingsScreenTest.h"
#include "account/QR_ImageVC.h"
#include "common/PushPayload.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/RecordingUrlOpener.h"
#include "kit/TableView.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "platform/PopupPresenter.h"
#include "settings/SettingHubCells.h"
#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

namespace {

using Parameters = std::map<std::string, std::string>;

class SettingVCTest : public support::SettingsScreenTest {
protected:
    // The hub once its step query and update check are answered.
    std::shared_ptr<SettingVC> openHub() {
        auto hub = open<SettingVC>("SettingVC");
        settle(2);
        return hub;
    }
    kit::Label& stepLabel(SettingVC& hub) {
        return dynamic_cast<kit::Label&>(*hub.view()->viewWithTag(SettingHubCells::kStepLabelTag));
    }
    kit::Button& gridButton(SettingVC& hub, int index) {
        return dynamic_cast<kit::Button&>(*hub.view()->viewWithTag(SettingVC::kFirstButtonTag + index));
    }
    // Posts a push notification the way the hub receives one, with the step fields under "extras".
    void pushStep(const kit::Json& extras) {
        kit::Runtime::current().notificationCenter().post(PushPayload::kNotificationName,
                                                          kit::Json{{"extras", extras}});
    }
    // A reference dynamic_cast throws std::bad_cast if the application's URL opener is not the
    // recording one.
    const kit::RecordingUrlOpener& urls() {
        return dynamic_cast<const kit::RecordingUrlOpener&>(kit::Application::shared().urlOpener());
    }
};

TEST_F(SettingVCTest, LoadingAsksForTheStepCountAndForANewerVersion) {
    auto hub = openHub();
    const auto step = server.requestsFor("OrderAction_getStep.action");
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].method, "GET");
    // The step query carries the serial of the watch the fixture stored as current.
    EXPECT_EQ(step[0].queryMap(), (Parameters{{"equipmentId", "SN-1"}}));
    const auto version = server.requestsFor("FeedBackAction_getIphoneNewVersion.action");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].method, "POST");
    EXPECT_EQ(version[0].body, "");

    EXPECT_EQ(dynamic_cast<kit::Label&>(*hub->view()->viewWithTag(SettingHubCells::kNicknameTag)).text(),
              "小明");
    // Before any push the label shows zero steps.
    EXPECT_EQ(stepLabel(*hub).text(), "0步");
}

TEST_F(SettingVCTest, OnlyANewerVersionWithAWebAddressIsOffered) {
    struct Case {
        const char* reply;
        bool alert;
        const char* opened;
    };
    // A reply with vcode 7 brings no alert, while 8 (even as a string) and 9 do; success 0 or a
    // null obj brings none. On "确定" only the https address is opened, while the javascript: and
    // file: addresses still raise the alert but open nothing.
    const std::vector<Case> cases{
        {R"({"success":1,"obj":{"vcode":7,"vurl":"http://a/7","vdesc":"v7"}})", false, nullptr},
        {R"({"success":1,"obj":{"vcode":"8","vurl":"https://a/8","vdesc":"新版本"}})", true, "https://a/8"},
        {R"({"success":0,"obj":{"vcode":9,"vurl":"http://a/9","vdesc":"v9"}})", false, nullptr},
        {R"({"success":true,"obj":null})", false, nullptr},
        {R"({"success":1,"obj":{"vcode":9,"vurl":"javascript:void","vdesc":"v9"}})", true, nullptr},
        {R"({"success":1,"obj":{"vcode":9,"vurl":"file:///etc/passwd","vdesc":"v9"}})", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server.reply("FeedBackAction_getIphoneNewVersion.action", support::ScriptedReply::json(c.reply));
        const std::size_t before = server.requestCount();
        const std::size_t openedBefore = urls().opened().size();
        // A new hub is made for each case, and loading its view sends its two requests; settle
        // waits for those on top of what earlier cases sent.
        auto hub = std::make_shared<SettingVC>();
        hub->view();
        settle(before + 2);

        auto alert =
            std::dynamic_pointer_cast<platform::AlertView>(platform::AlertPresenter::shared().topmost());
        ASSERT_EQ(alert != nullptr, c.alert);
        if (!alert)
            continue;
        EXPECT_EQ(alert->tag(), SettingVC::kUpdateAlertTag);
        EXPECT_EQ(alert->message(), "前往下载");
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        support::captureStderr();
        ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
        support::capturedStderr();
        // Runs the work queued by the press before the opened addresses are checked.
        runPending();
        if (c.opened) {
            EXPECT_EQ(alert->title(), "新版本");
            ASSERT_EQ(urls().opened().size(), openedBefore + 1);
            EXPECT_EQ(urls().opened().back(), c.opened);
        } else {
            EXPECT_EQ(urls().opened().size(), openedBefore);
        }
    }
}

TEST_F(SettingVCTest, TheStepCountShownIsTheCurrentWatchs) {
    auto hub = openHub();
    // The count is accepted as a string or a number, and 0 brings the label back to zero.
    pushStep({{"type", "15"}, {"step", "1234"}});
    EXPECT_EQ(stepLabel(*hub).text(), "1234步");
    pushStep({{"type", "15"}, {"step", 0}});
    EXPECT_EQ(stepLabel(*hub).text(), "0步");
    // A count for another serial is ignored, as are type "13" and a payload without extras. A push
    // with no equipmentId is taken for the current watch.
    pushStep({{"type", "15"}, {"step", "99"}, {"equipmentId", "OTHER"}});
    EXPECT_EQ(stepLabel(*hub).text(), "0步") << "another watch's count";
    pushStep({{"type", "13"}, {"step", "5"}});
    kit::Runtime::current().notificationCenter().post(PushPayload::kNotificationName, kit::Json::object());
    EXPECT_EQ(stepLabel(*hub).text(), "0步");

    pushStep({{"type", "15"}, {"step", "321"}, {"equipmentId", "SN-1"}});
    EXPECT_EQ(stepLabel(*hub).text(), "321步");

    // Another watch becomes current: the old count goes and the new watch is asked.
    storeWatch("2", "SN-2");
    // refreshUIAndData makes the hub reread the stored watch; its new step query is the third
    // request in all.
    FuncPublic::SaveDictionary({{"sn", "SN-2"}, {"badynick", "小红"}}, StoreKey::kCurrentWatch);
    kit::Runtime::current().notificationCenter().post("refreshUIAndData");
    EXPECT_EQ(stepLabel(*hub).text(), "0步");
    EXPECT_EQ(dynamic_cast<kit::Label&>(*hub->view()->viewWithTag(SettingHubCells::kNicknameTag)).text(),
              "小红");
    settle(3);
    const auto step = server.requestsFor("OrderAction_getStep.action");
    ASSERT_EQ(step.size(), 2u);
    EXPECT_EQ(step[1].queryMap().at("equipmentId"), "SN-2");
    // Once SN-2 is current, pushes naming SN-1 no longer change the label.
    pushStep({{"type", "15"}, {"step", "7"}, {"equipmentId", "SN-1"}});
    EXPECT_EQ(stepLabel(*hub).text(), "0步");
}

TEST_F(SettingVCTest, BillQueryUsesTheCurrentWatchAndToastsItsOutcome) {
    auto hub = openHub();
    server.reply("OrderAction_getBill.action", support::ScriptedReply::json(R"({"success":true})"));
    // Grid button 5 is the bill query; it sends the current serial with param 100.
    gridButton(*hub, 5).tap();
    settle(3);
    EXPECT_EQ(server.lastRequest().queryMap(), (Parameters{{"equipmentId", "SN-1"}, {"param", "100"}}));
    EXPECT_EQ(toastOn(*hub->view()), "话费查询命令已发送，请耐心等待消息返回...");

    server.reply("OrderAction_getBill.action",
                 support::ScriptedReply::json(R"({"success":false,"msg":"欠费"})"));
    gridButton(*hub, 5).tap();
    settle(4);
    // The clock moves on 2.5 seconds before the failure toast is read; that toast shows the
    // server's msg.
    advance(2.5);
    EXPECT_EQ(toastOn(*hub->view()), "欠费");

    // Another watch made current after the hub loaded is the one asked; without one nothing is sent.
    FuncPublic::SaveDictionary({{"sn", "SN-9"}}, StoreKey::kCurrentWatch);
    hub->callQueryBill(100);
    settle(5);
    EXPECT_EQ(server.lastRequest().queryMap().at("equipmentId"), "SN-9");
    // With no watch stored, neither the bill query nor the step query sends anything, so the total
    // stays at the five requests seen before.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
    support::captureStderr();
    hub->callQueryBill(100);
    hub->queryStep();
    support::capturedStderr();
    runPending();
    EXPECT_EQ(server.requestCount(), 5u);
}

// Administrators and members see the same header and grid; each button opens its screen.
TEST_F(SettingVCTest, EveryMemberGetsTheSameRowsAndEachButtonOpensItsScreen) {
    // Both user types get the same two sections and the same grid.
    for (const char* usertype : {"1", "2"}) {
        SCOPED_TRACE(usertype);
        storeWatch(usertype);
        opened.clear();
        auto hub = openHub();
        ASSERT_EQ(hub->table().numberOfSections(), 2);
        for (int i = 0; i < SettingHubCells::kFunctionCount; ++i) {
            kit::Button& button = gridButton(*hub, i);
            // Grid buttons act on touch-down, not on touch-up inside.
            EXPECT_TRUE(button.hasActions(kit::ControlEvent::TouchDown));
            EXPECT_FALSE(button.hasActions(kit::ControlEvent::TouchUpInside));
        }
        // After each tap the hub is popped back to the top, so each button opens its screen from
        // the hub; the screens are recorded in tap order.
        for (int i : {0, 2, 4, 6}) {
            gridButton(*hub, i).tap();
            advance(1);
            nav->popToViewController(hub, false);
        }
        // Header row 0,0 opens PersonVC and does not stay selected afterwards.
        hub->table().selectRow({0, 0});
        advance(1);
        EXPECT_EQ(opened, (std::vector<std::string>{"ContactVC", "RedListVC", "LocationModelVC", "AddWatchVC",
                                                    "PersonVC"}));
        EXPECT_FALSE(hub->table().indexPathForSelectedRow());
        nav->popToRootViewController(false);
        // From the second pass on, requests with no scripted reply get a plain success reply.
        server.setDefaultReply(support::ScriptedReply::json(R"({"success":true})"));
    }
}

TEST_F(SettingVCTest, TheBarTitleOffersTheChooserOnlyWithSeveralWatches) {
    auto hub = openHub();
    auto title = std::dynamic_pointer_cast<kit::Label>(
        nav->navigationBar()->viewWithTag(UINavigationBarCategory::kTitleTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "小明");

    // With the watch count stored as "2", the next viewWillAppear adds "▼" to the title.
    FuncPublic::SaveDefaultInfo("2", StoreKey::kWatchCount);
    hub->viewWillAppear(false);
    title = std::dynamic_pointer_cast<kit::Label>(
        nav->navigationBar()->viewWithTag(UINavigationBarCategory::kTitleTag));
    EXPECT_EQ(title->text(), "小明▼");
}

TEST_F(SettingVCTest, TheAddWatchScreenLearnsItWasOpenedFromHere) {
    kit::Json handed;
    // Replaces the registered AddWatchVC with a factory that keeps the values it is handed.
    ScreenRegistry::shared().add("AddWatchVC", ScreenRegistry::ValuesFactory([&](const kit::Json& values) {
                                     handed = values;
                                     return std::make_shared<kit::ViewController>();
                                 }));
    auto hub = openHub();
    gridButton(*hub, 6).tap();
    advance(1);
    EXPECT_EQ(handed, (kit::Json{{"source", "2"}}));
    // The added screen was pushed over the hub.
    EXPECT_NE(top(), hub);
}

} // namespace

namespace {

// Searches depth-first, the view itself before its subviews in order. Returns the first button
// whose background image has the given name, or null when there is none.
std::shared_ptr<kit::Button> buttonWithBackground(const kit::ViewPtr& view, const std::string& image) {
    auto button = std::dynamic_pointer_cast<kit::Button>(view);
    if (button && button->backgroundImage() && button->backgroundImage()->name() == image)
        return button;
    for (const auto& subview : view->subviews())
        if (auto found = buttonWithBackground(subview, image))
            return found;
    return nullptr;
}

// The hub fills the binding card it presents and dismisses it when the card's "取 消" is pressed.
TEST_F(SettingVCTest, TheQrButtonShowsTheFilledCardAndItsCancelClosesIt) {
    std::shared_ptr<QR_ImageVC> card;
    // Keeps the card the factory creates so the test can inspect the one the hub presents.
    ScreenRegistry::shared().add("QR_ImageVC", [&card] { return card = std::make_shared<QR_ImageVC>(); });
    auto hub = openHub();
    auto qr = buttonWithBackground(hub->view(), "icon_qr");
    ASSERT_TRUE(qr);
    qr->tap();
    advance(1);

    ASSERT_TRUE(card);
    // The card appears as a popup over the navigation controller's view rather than being pushed.
    EXPECT_TRUE(platform::PopupPresenter::shared().presented(*nav->view()));
    EXPECT_TRUE(card->codeView()->image()) << "the card shows the current watch's code";
    EXPECT_EQ(card->caption()->text(), "扫描二维码来绑定宝贝手表\n手表内手表号码:");
    // The QR button is passed as the sender of the cancel press.
    card->PressCacel(*qr);
    advance(1);
    EXPECT_FALSE(platform::PopupPresenter::shared().presented(*nav->view()));
}

} // namespace
