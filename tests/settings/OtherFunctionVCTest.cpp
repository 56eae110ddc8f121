#include "settings/OtherFunctionVC.h"

#include "SettingsScreenTest.h"
#include "common/SGPopSelectView.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "platform/ProgressHUD.h"
#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

namespace {

using Parameters = std::map<std::string, std::string>;

class OtherFunctionVCTest : public support::SettingsScreenTest {
protected:
    // The screen once its volume read has been answered with `reply`.
    std::shared_ptr<OtherFunctionVC> openWithVolume(const std::string& reply) {
        // The reply is queued before opening; the volume read is the first request, so settle
        // waits for count 1.
        server.reply("SettingAction_getYl.action", support::ScriptedReply::json(reply));
        auto screen = open<OtherFunctionVC>("OtherFunctionVC");
        settle(1);
        return screen;
    }
    void pick(OtherFunctionVC& screen, int level) {
        // Selecting the volume row must show the list before a level can be picked; advance(1)
        // lets the list hide.
        screen.table().selectRow({0, OtherFunctionVC::VolumeRow});
        ASSERT_TRUE(screen.volumeList().visible());
        screen.volumeList().tableView().selectRow({0, level});
        advance(1);
    }
};

TEST_F(OtherFunctionVCTest, VolumeIsReadAndOnlyAChangedLevelIsSent) {
    // The stored watch's equipment id EQ-1 is sent in place of the fixture's serial.
    FuncPublic::ChangeLoaclDic(StoreKey::kCurrentWatch, "equipmentId", "EQ-1");
    auto screen = openWithVolume(R"({"success":true,"obj":"2"})");
    const auto read = server.lastRequest();
    EXPECT_EQ(read.method, "POST");
    EXPECT_EQ(read.action, "SettingAction_getYl.action");
    EXPECT_EQ(read.form(), (std::multimap<std::string, std::string>{{"equipmentId", "EQ-1"}}));
    // The level arrives as the string "2" and is still read as 2.
    EXPECT_EQ(screen->level(), 2);
    EXPECT_EQ(screen->volumeList().selectedIndex(), 2);

    pick(*screen, 2);
    EXPECT_FALSE(screen->volumeList().visible());
    // Picking the level already set sends nothing and just closes the list.
    EXPECT_EQ(server.requestCount(), 1u) << "the current level is not sent again";

    server.reply("SettingAction_saveSetting.action",
                 support::ScriptedReply::json(R"({"success":true,"msg":"ok"})"));
    pick(*screen, 0);
    settle(2);
    // A level change is a saveSetting with settingtype 6 and the level as content.
    EXPECT_EQ(server.lastRequest().form(),
              (std::multimap<std::string, std::string>{
                  {"equipmentId", "EQ-1"}, {"settingcontent", "0"}, {"settingtype", "6"}}));
    EXPECT_EQ(screen->level(), 0);
    EXPECT_EQ(toastOn(screen->table()), "ok");

    server.reply("SettingAction_saveSetting.action",
                 support::ScriptedReply::json(R"({"success":false,"msg":"手表不在线"})"));
    pick(*screen, 1);
    settle(3);
    // A refused save keeps the old level and the old mark in the list.
    EXPECT_EQ(screen->level(), 0);
    EXPECT_EQ(screen->volumeList().selectedIndex(), 0) << "a refused level is not marked";
}

TEST_F(OtherFunctionVCTest, AnUnknownLevelSendsAnyPickAndTheSerialStandsInForTheId) {
    // A failed read leaves the level unset and nothing marked, so even level 0 is sent. Without a
    // stored id the serial SN-1 is used.
    auto screen = openWithVolume(R"({"success":false})");
    EXPECT_EQ(server.lastRequest().form().find("equipmentId")->second, "SN-1");
    EXPECT_FALSE(screen->level());
    EXPECT_EQ(screen->volumeList().selectedIndex(), SGPopSelectView::kNoSelection);
    pick(*screen, 0);
    settle(2);
    EXPECT_EQ(server.lastRequest().form().find("settingcontent")->second, "0");
}

TEST_F(OtherFunctionVCTest, CommandsShowProgressAndTheirOutcome) {
    struct Case {
        int row;
        const char* action;
        const char* reply;
        const char* progress;
        const char* toast;
    };
    auto screen = openWithVolume(R"({"success":true,"obj":1})");
    // The volume read was request 1 and each command adds one.
    std::size_t count = 1;
    for (const Case& c : std::vector<Case>{
             {OtherFunctionVC::ShutDownRow, "OrderAction_offWatch.action", R"({"success":true})",
              "正在向请求远程关机...", "远程关机指令发送成功"},
             {OtherFunctionVC::ShutDownRow, "OrderAction_offWatch.action",
              R"({"success":false,"msg":"手表不在线"})", "正在向请求远程关机...", "手表不在线"},
             {OtherFunctionVC::FindRow, "OrderAction_findWatch.action", R"({"success":1})",
              "正在请求找手表...", "找手表指令发送成功"},
             {OtherFunctionVC::FindRow, "OrderAction_findWatch.action", R"({"success":false})",
              "正在请求找手表...", ""},
         }) {
        SCOPED_TRACE(c.reply);
        server.reply(c.action, support::ScriptedReply::json(c.reply));
        screen->table().selectRow({0, c.row});
        // The progress window shows with its text before the reply arrives.
        EXPECT_TRUE(screen->popWindow()->isShowing());
        EXPECT_EQ(screen->popWindow()->text(), c.progress);
        settle(++count);
        EXPECT_EQ(server.lastRequest().action, c.action);
        // Commands send the equipment id in the query string, not in a form body.
        EXPECT_EQ(server.lastRequest().queryMap(), (Parameters{{"equipmentId", "SN-1"}}));
        // The toast is a fixed text on success or the reply's msg on failure; a failure without
        // msg shows "".
        EXPECT_EQ(toastOn(screen->table()), c.toast);
        // 3.5 seconds is enough for the progress window to close.
        advance(3.5);
        EXPECT_FALSE(screen->popWindow()->isShowing());
    }
}

TEST_F(OtherFunctionVCTest, WithoutAWatchNothingIsSent) {
    // With no stored watch, the volume read, the shutdown and the level pick send nothing. The log
    // output is captured.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
    support::captureStderr();
    auto screen = open<OtherFunctionVC>("OtherFunctionVC");
    screen->table().selectRow({0, OtherFunctionVC::ShutDownRow});
    pick(*screen, 1);
    runPending();
    support::capturedStderr();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(screen->popWindow()->isShowing());
}

TEST_F(OtherFunctionVCTest, TheSafeAreaRowOpensTheListAndATapElsewhereClosesTheVolumeList) {
    auto screen = openWithVolume(R"({"success":true,"obj":1})");
    screen->table().selectRow({0, OtherFunctionVC::VolumeRow});
    ASSERT_TRUE(screen->volumeList().visible());
    auto& tap = *screen->view()->gestureRecognizers().at(0);
    // The screen's tap recognizer lets touches through, so table rows still get selected while it
    // is installed.
    EXPECT_FALSE(tap.cancelsTouchesInView());
    dynamic_cast<kit::TapGestureRecognizer&>(tap).tap();
    advance(1);
    EXPECT_FALSE(screen->volumeList().visible());

    screen->table().selectRow({0, OtherFunctionVC::SafeAreaRow});
    advance(1);
    // `opened` records the screens pushed, here only SafeAreaVC.
    EXPECT_EQ(opened, std::vector<std::string>{"SafeAreaVC"});
}

} // namespace
