/*
 * Drives the system settings screen on the settings fixture. On load it reads the listening and
 * position switches from the server, and a tapped switch saves its new state, keeping it only when
 * the save succeeds. Signing out clears the stored account records in one write and posts GotoRoot
 * then CancelService, and a sign-in answered after signing out stores nothing. Table rows open
 * their screens, and with no current watch nothing is requested.
 */
#include "settings/SystemVC.h"

#include "SettingsScreenTest.h"
#include "common/AppDelegate.h"
#include "common/WQBaiscApi.h"
#include "kit/Label.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "support/CapturedStderr.h"
#include "support/FileWriteCounter.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Parameters = std::map<std::string, std::string>;

class SystemVCTest : public support::SettingsScreenTest {
protected:
    // Null when no view has the tag or that view is not a switch.
    std::shared_ptr<kit::Switch> switchTagged(SystemVC& screen, int tag) {
        return std::dynamic_pointer_cast<kit::Switch>(screen.view()->viewWithTag(tag));
    }
    std::vector<std::string> posted;
    // These observers are added as the fixture is built, so notifications posted during a test are
    // recorded in posted in order.
    kit::ObserverToken gotoRoot = kit::Runtime::current().notificationCenter().addObserver(
        "GotoRoot", [this](const kit::Notification&) { posted.push_back("GotoRoot"); });
    kit::ObserverToken cancelService = kit::Runtime::current().notificationCenter().addObserver(
        "CancelService", [this](const kit::Notification&) { posted.push_back("CancelService"); });
};

TEST_F(SystemVCTest, SwitchesReadTheWatchsStateWhateverFormItTakes) {
    struct Case {
        const char* reply;
        bool on;
    };
    // A switch is on only for a successful reply whose obj is 1 or "1" here. false, "0", success
    // false, or a reply that is not an object leave it off.
    for (const Case& c : std::vector<Case>{{R"({"success":true,"obj":false})", false},
                                           {R"({"success":true,"obj":1})", true},
                                           {R"({"success":true,"obj":"1"})", true},
                                           {R"({"success":true,"obj":"0"})", false},
                                           {R"({"success":false,"obj":true})", false},
                                           {R"([1])", false}}) {
        SCOPED_TRACE(c.reply);
        // The same reply answers both reads, so both switches show the same state.
        server.reply("SettingAction_getPMSwitch.action", support::ScriptedReply::json(c.reply));
        const std::size_t before = server.requestCount();
        auto screen = open<SystemVC>("SystemVC");
        // Each opening sends two reads, so the wait is for two beyond the count before it.
        settle(before + 2);
        EXPECT_EQ(switchTagged(*screen, SystemVC::kListeningSwitchTag)->isOn(), c.on);
        EXPECT_EQ(switchTagged(*screen, SystemVC::kPositionSwitchTag)->isOn(), c.on);
        EXPECT_EQ(dynamic_cast<kit::Label&>(*screen->view()->viewWithTag(SystemVC::kMobileNumberTag)).text(),
                  "13800000000");
        nav->popToRootViewController(false);
    }
    // The two reads travel side by side: either may arrive first.
    std::multiset<std::map<std::string, std::string>> reads;
    for (const auto& request : server.requestsFor("SettingAction_getPMSwitch.action"))
        reads.insert(request.queryMap());
    // Six openings with one read of each type: settingtype 8 goes with the listening switch and 7
    // with the position switch, as the saves below show.
    EXPECT_EQ(reads.count(Parameters{{"equipmentId", "SN-1"}, {"settingtype", "8"}}), 6u);
    EXPECT_EQ(reads.count(Parameters{{"equipmentId", "SN-1"}, {"settingtype", "7"}}), 6u);
}

TEST_F(SystemVCTest, ASwitchShowsWhatTheWatchAccepted) {
    server.reply("SettingAction_getPMSwitch.action",
                 support::ScriptedReply::json(R"({"success":true,"obj":0})"));
    auto screen = open<SystemVC>("SystemVC");
    settle(2);
    auto listening = switchTagged(*screen, SystemVC::kListeningSwitchTag);

    server.reply("SettingAction_savePositionAndMonitorSwitch.action",
                 support::ScriptedReply::json(R"({"success":true})"));
    // The switch was off, so the tap turns it on and saves settingcontent "1" for settingtype 8.
    listening->tap();
    settle(3);
    EXPECT_EQ(server.lastRequest().queryMap(),
              (Parameters{{"equipmentId", "SN-1"}, {"settingtype", "8"}, {"settingcontent", "1"}}));
    EXPECT_TRUE(listening->isOn());
    EXPECT_EQ(toastOn(*screen->view()), "设置成功");
    advance(3.5);

    server.reply("SettingAction_savePositionAndMonitorSwitch.action",
                 support::ScriptedReply::json(R"({"success":false})"));
    auto position = switchTagged(*screen, SystemVC::kPositionSwitchTag);
    position->tap();
    settle(4);
    EXPECT_EQ(server.lastRequest().queryMap().at("settingtype"), "7");
    EXPECT_FALSE(position->isOn()) << "refused: back off";
    EXPECT_EQ(toastOn(*screen->view()), "设置失败");

    support::ScriptedReply serverError;
    serverError.status = 500;
    serverError.contentType = "text/html";
    // A 500 reply with an HTML body counts as a failed save.
    server.reply("SettingAction_savePositionAndMonitorSwitch.action", serverError);
    // The listening switch is on, so this tap saves "0"; the save fails and the switch returns to
    // on.
    listening->tap();
    settle(5);
    EXPECT_EQ(server.lastRequest().queryMap().at("settingcontent"), "0");
    EXPECT_TRUE(listening->isOn()) << "failed: back on";
}

TEST_F(SystemVCTest, SigningOutRemovesEveryRecordAndKeepsTheFlags) {
    // FirstBOOL is a flag that must outlive signing out; the stored password must not.
    FuncPublic::SaveDefaultInfo("set0", "FirstBOOL");
    FuncPublic::SaveDefaultInfo("secret", StoreKey::kPassword);
    // Copies an earlier sign-in with more watches left beyond today's count.
    FuncPublic::SaveDictionary({{"sn", "OLD-1"}}, StoreKey::copyUserWatchs(1));
    FuncPublic::SaveDictionary({{"sn", "OLD-2"}}, StoreKey::copyUserWatchs(2));
    auto screen = open<SystemVC>("SystemVC");
    settle(2);
    // Counts writes to the preferences file from here on, so only the sign-out's writes are
    // counted.
    support::FileWriteCounter preferences(kit::Runtime::current().userDefaults().path());

    // Row 2,0 is sign out.
    screen->table().selectRow({2, 0});
    EXPECT_EQ(preferences.writes(), 1) << "the records are removed in one write";
    // The copies at 1 and 2 lie beyond the watch count of 1 and are removed as well.
    for (const char* key : {"user", "userWatchs0", "watchCount", "copy_userWatchs0", "copy_userWatchs1",
                            "copy_userWatchs2", "password"})
        EXPECT_TRUE(FuncPublic::GetDefaultInfo(key).is_null()) << key;
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FirstBOOL"), "set0");
    EXPECT_EQ(posted, (std::vector<std::string>{"GotoRoot", "CancelService"}));
}

TEST_F(SystemVCTest, ASilentSignInAnsweredAfterSigningOutIsDropped) {
    FuncPublic::SaveDefaultInfo("secret", StoreKey::kPassword);
    // The reply is held back 200 ms so it arrives only after PressLogout.
    auto reply = support::ScriptedReply::json(
        R"({"success":true,"obj":{"user":{"userid":"7","mobilenumber":"13800000000"},"userWatchs":[{"sn":"SN-1"}]}})");
    reply.delay = std::chrono::milliseconds(200);
    server.reply("UserAction_userLoginFor2.action", reply);
    kit::Application::shared().setDelegate(std::make_shared<AppDelegate>());
    // Launching with a stored password sends the silent sign-in, the first request.
    kit::Application::shared().launch();
    // The tab screens the home screen keeps, which the return to the home screen expects.
    FuncPublic::InstanceVC("Location2VC", *root);
    FuncPublic::InstanceVC("Location2VC", *root);
    ASSERT_TRUE(server.waitForRequests(1));

    support::captureStderr();
    // Signs out while the sign-in reply is still held back.
    std::make_shared<SystemVC>()->PressLogout();
    ASSERT_TRUE(waitUntil([] { return kit::Runtime::current().http().pendingCount() == 0; }));
    runPending();
    support::capturedStderr();
    // Once the late reply is handled, no user and no current watch are stored.
    EXPECT_TRUE(FuncPublic::GetDefaultInfo(StoreKey::kUser).is_null());
    EXPECT_TRUE(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch).is_null());
}

TEST_F(SystemVCTest, RowsOpenTheirScreensAndTheNumberRowDoesNothing) {
    auto screen = open<SystemVC>("SystemVC");
    settle(2);
    // Rows 0,0 and 1,0 push nothing, so the screen stays on top.
    screen->table().selectRow({0, 0});
    screen->table().selectRow({1, 0});
    EXPECT_EQ(nav->topViewController(), screen);
    // Rows 1,2 and 1,3 open the two screens recorded below.
    screen->table().selectRow({1, 2});
    advance(1);
    nav->popToViewController(screen, false);
    screen->table().selectRow({1, 3});
    advance(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"OfflineDetailViewController", "KFCenterVC"}));
}

TEST_F(SystemVCTest, WithoutACurrentWatchNothingIsReadOrSaved) {
    // Clears the current watch; stderr is captured around what follows.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
    support::captureStderr();
    auto screen = open<SystemVC>("SystemVC");
    auto listening = switchTagged(*screen, SystemVC::kListeningSwitchTag);
    listening->tap();
    runPending();
    support::capturedStderr();
    EXPECT_FALSE(listening->isOn());
    // No read is sent on loading and no save on the tap, and the switch stays off.
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
