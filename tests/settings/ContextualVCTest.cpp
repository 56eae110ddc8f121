/*
 * Drives the quiet-time list screen against a scripted server. Each case scripts the reply to the
 * profiles-list action, opens the screen through the fixture, waits for the request count to rise,
 * then reads the table's rows and switches. Records come from quietTime, whose content string
 * packs a start and end time, seven day-and-flag pairs and a tag after the underscore. The switch
 * cases script the update-invalid action and check that the switch and the stored record follow
 * only an accepted reply. The last case checks who may open the editor and the cap of three
 * entries.
 */
#include "settings/ContextualVC.h"

#include "SettingsScreenTest.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "platform/NoticeView.h"
#include "settings/EditContextualVC.h"
#include "settings/SettingRecord.h"
#include "settings/SettingRowCell.h"
#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

namespace {

using Parameters = std::map<std::string, std::string>;

// Builds one record the way the server sends it. active lands in settinginvalid, where "1" shows
// as a switched-on row, and the equipment id matches the one the list request asks with.
std::string quietTime(const std::string& id, const std::string& content, const std::string& active = "1") {
    return R"({"settingid":")" + id + R"(","settingtype":"1","settingcontent":")" + content +
           R"(","settinginvalid":")" + active + R"(","equipmentId":"SN-1"})";
}

class ContextualVCTest : public support::SettingsScreenTest {
protected:
    // The reply is scripted before opening because the screen asks for the list when it appears.
    // settle(before + 1) waits until exactly that one list request has been answered, so callers
    // see rows built from reply.
    std::shared_ptr<ContextualVC> openList(const std::string& reply) {
        server.reply("SettingAction_getProfilesList.action", support::ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        auto list = open<ContextualVC>("ContextualVC");
        settle(before + 1);
        return list;
    }
    // Every row sits in section 0; the reference dynamic_cast throws std::bad_cast if the table
    // hands back another cell type.
    SettingRowCell& row(ContextualVC& list, int index) {
        return dynamic_cast<SettingRowCell&>(*list.table().cellForRow({0, index}));
    }
};

TEST_F(ContextualVCTest, ListsTheWatchsQuietTimesAndLeavesOutBrokenOnes) {
    // Record 13's content is too short to hold times and days, and record 14 has no content at
    // all; both are dropped, leaving two rows. In 0900113011213141516070 the first eight digits
    // read 09:00 and 11:30, the pairs 11,21,31,41,51 mark Monday to Friday on, and 60,70 leave the
    // weekend off.
    auto list = openList("[" + quietTime("11", "0900113011213141516070_上课(上午)") + "," +
                         quietTime("12", "2200070010203040506171_睡觉", "0") + "," +
                         quietTime("13", "0900_短") + R"(,{"settingid":"14"}])");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.action, "SettingAction_getProfilesList.action");
    EXPECT_EQ(request.queryMap(), (Parameters{{"equipmentId", "SN-1"}}));

    // Rows keep the reply's order: row 1 is the record sent with settinginvalid 0, whose pairs 61
    // and 71 turn on only the weekend.
    ASSERT_EQ(list->table().numberOfRows(0), 2);
    const std::string first = row(*list, 0).outline();
    for (const char* shown : {"上课(上午)", "09:00~11:30", "周一,周二,周三,周四,周五"})
        EXPECT_NE(first.find(shown), std::string::npos) << shown << "\n" << first;
    EXPECT_TRUE(row(*list, 0).onOffSwitch().isOn());
    EXPECT_FALSE(row(*list, 1).onOffSwitch().isOn());
    EXPECT_NE(row(*list, 1).outline().find("周六,周日"), std::string::npos);
}

TEST_F(ContextualVCTest, AnEmptyListEmptiesTheRowsAndARefusalKeepsThemWithItsMessage) {
    auto list = openList("[" + quietTime("11", "0900113011213141516070_甲") + "]");
    ASSERT_EQ(list->contextualDatas().size(), 1u);

    // A reply object with success false is a refusal rather than a list, and the rows from the
    // first load must survive it.
    server.reply("SettingAction_getProfilesList.action",
                 support::ScriptedReply::json(R"({"success":false,"msg":"设备不存在"})"));
    list->viewWillAppear(false);
    // The counter stood at 1 after openList, so 2 means the reload request has been answered.
    settle(2);
    EXPECT_EQ(list->contextualDatas().size(), 1u);
    EXPECT_EQ(noticeOn(*list), "设备不存在");

    // An empty array is a valid list, so it replaces the old rows instead of being ignored.
    server.reply("SettingAction_getProfilesList.action", support::ScriptedReply::json("[]"));
    list->viewWillAppear(false);
    settle(3);
    EXPECT_TRUE(list->contextualDatas().empty()) << "the last deleted quiet time goes away";
    EXPECT_EQ(list->table().numberOfRows(0), 0);
}

TEST_F(ContextualVCTest, SwitchesFollowWhatTheWatchAccepted) {
    auto list = openList("[" + quietTime("11", "0900113011213141516070_甲", "0") + "]");
    kit::Switch& control = row(*list, 0).onOffSwitch();

    server.reply("SettingAction_updateSettingInvalid.action",
                 support::ScriptedReply::json(R"({"success":true,"msg":"设置成功"})"));
    // Tapping the off switch asks to set settinginvalid to 1 for that settingid.
    control.tap();
    settle(2);
    EXPECT_EQ(server.lastRequest().queryMap(), (Parameters{{"settingid", "11"}, {"settinginvalid", "1"}}));
    EXPECT_TRUE(control.isOn());
    EXPECT_TRUE(SettingRecord::isActive(list->contextualDatas()[0]));
    EXPECT_EQ(noticeOn(*list), "设置成功");
    // Lets the notice from the accepted change expire before the next tap, so the next noticeOn
    // reads only the refusal's message.
    advance(3);

    server.reply("SettingAction_updateSettingInvalid.action",
                 support::ScriptedReply::json(R"({"success":false,"msg":"手表不在线"})"));
    control.tap();
    settle(3);
    // The switch was on, so this tap asks for 0; the refusal must turn it back on.
    EXPECT_EQ(server.lastRequest().queryMap().at("settinginvalid"), "0");
    EXPECT_TRUE(control.isOn()) << "refused: back on";
    EXPECT_EQ(noticeOn(*list), "手表不在线");

    support::ScriptedReply serverError;
    serverError.status = 500;
    serverError.contentType = "text/html";
    server.reply("SettingAction_updateSettingInvalid.action", serverError);
    control.tap();
    // The HTML 500 reply is expected to produce error output, and capturing stderr around settle
    // keeps it out of the log.
    support::captureStderr();
    settle(4);
    support::capturedStderr();
    EXPECT_TRUE(control.isOn()) << "failed: back on";
    // A reload shows the state kept, not the one tried.
    list->table().reloadData();
    EXPECT_TRUE(row(*list, 0).onOffSwitch().isOn());
}

// A slide of a row's switch is the switch's, not the screen's swipe back: the switch ends the way the finger
// went, sending only when that changed it, and the screen stays.
TEST_F(ContextualVCTest, ASwitchEndsTheWayItsSlideWentAndTheScreenStays) {
    struct Case {
        std::string active;
        double across;
        std::optional<std::string> sent;
    };
    // Each case pairs a start state with a slide distance in points. A positive slide on an off
    // switch sends 1, a slide the way the switch already points sends nothing, and a negative
    // slide on an on switch sends 0.
    const Case cases[] = {{"0", 58, "1"}, {"0", -30, std::nullopt}, {"1", 30, std::nullopt}, {"1", -30, "0"}};
    for (const Case& c : cases) {
        auto list = openList("[" + quietTime("11", "0900113011213141516070_甲", c.active) + "]");
        const std::size_t before = server.requestCount();
        server.reply("SettingAction_updateSettingInvalid.action",
                     support::ScriptedReply::json(R"({"success":true,"msg":"设置成功"})"));
        slideAcross(row(*list, 0).onOffSwitch(), c.across);
        const std::string label = c.active + " slid by " + std::to_string(c.across);
        EXPECT_EQ(top(), list) << label;
        if (c.sent) {
            settle(before + 1);
            EXPECT_EQ(server.lastRequest().queryMap().at("settinginvalid"), *c.sent) << label;
        } else {
            // With nothing to send, the client must have no request queued at all.
            EXPECT_EQ(kit::Runtime::current().http().pendingCount(), 0u) << label;
        }
        // The final state is the sent value when something was sent, and the start state
        // otherwise.
        EXPECT_EQ(row(*list, 0).onOffSwitch().isOn(), c.sent ? *c.sent == "1" : c.active == "1") << label;
        // Each case opens a fresh list, so the previous one is popped and its timers are run out
        // first.
        nav->popToRootViewController(false);
        advance(3);
    }
}

TEST_F(ContextualVCTest, OnlyTheAdministratorAddsAndEditsAndThreeAreTheLimit) {
    const std::string three = "[" + quietTime("1", "0800090011213141516070_甲") + "," +
                              quietTime("2", "1000110011213141516070_乙") + "," +
                              quietTime("3", "1200130011213141516070_丙") + "]";
    {
        // With the watch stored under "2", selecting a row opens nothing, which is the member's
        // view; "1" below gives the view in which rows and add are live.
        storeWatch("2");
        auto list = openList(three);
        list->table().selectRow({0, 0});
        advance(1);
        EXPECT_EQ(top(), list) << "a member opens nothing";
        nav->popToRootViewController(false);
    }
    storeWatch("1");
    auto list = openList(three);
    // Three records are already listed, so pressing add shows the limit toast and pushes no
    // editor.
    list->PressAdd(*std::make_shared<kit::Control>());
    EXPECT_EQ(toastOn(*list->view()), "最多设置3个情景模式!");
    EXPECT_EQ(top(), list);

    // Selecting row 1 opens the editor preloaded with record 2: its tag, its 10:00 start, and a
    // visible delete button because it edits an existing record.
    list->table().selectRow({0, 1});
    advance(1);
    auto editor = std::dynamic_pointer_cast<EditContextualVC>(top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->tag(), "乙");
    EXPECT_EQ(editor->startTime(), "10:00");
    EXPECT_FALSE(editor->deleteButton().isHidden());
}

} // namespace
