/*
 * Tests the scene editor, which ScreenRegistry creates from an info record and a result list of
 * the records already saved. The editor shows scene, start, end and cycle rows and rebuilds its
 * content from them. Helpers select table rows to open a wheel or time picker, press done, and
 * then read each row through valueOf or the whole through content(). The cases cover parsing of
 * stored content, including short or malformed content, the scene presets, days kept until
 * changed, the update and delete requests with their one-press guard, and the conflict rules
 * SceneCheck reports in an alert.
 */
#include "settings/EditSceneVC.h"

#include "SettingsScreenTest.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "settings/SceneCheck.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

using Form = std::multimap<std::string, std::string>;
using Row = EditSceneVC::Row;

constexpr const char* kUpdate = "SettingAction_updateSetting.action";
constexpr const char* kDelete = "SettingAction_delete.action";
constexpr const char* kMorning = "0900113011213141516070_上课(上午)";
// The sleep scene holds two comma-separated segments, 21:00 to 23:59 and 00:00 to 07:30, that
// share one set of day pairs; the rows show them as 21:00 to 07:30.
constexpr const char* kSleep = "2100235911213141516171,0000073011213141516171_睡觉";

// The id is a kit::Json so a case can pass either a number or a string; either one reaches the
// form as text.
kit::Json record(const kit::Json& id, const std::string& content) {
    return {{"settingid", id}, {"settingcontent", content}, {"settingtype", "1"}};
}

class EditSceneVCTest : public support::SettingsScreenTest {
protected:
    std::shared_ptr<EditSceneVC> openEditor(const kit::Json& info,
                                            const kit::Json& result = kit::Json::array()) {
        // The hand-over is a JSON object with info and result keys; the cast yields null if the
        // registry builds another type.
        editor = std::dynamic_pointer_cast<EditSceneVC>(
            ScreenRegistry::shared().create("EditSceneVC", kit::Json{{"info", info}, {"result", result}}));
        nav->pushViewController(editor, false);
        runPending();
        return editor;
    }
    std::vector<std::string> rows() {
        return {editor->valueOf(Row::Scene), editor->valueOf(Row::Start), editor->valueOf(Row::End),
                editor->valueOf(Row::Cycle)};
    }
    // Picks the item on the wheel the row opens.
    void pickOnWheel(int section, int row, int item) {
        editor->table().selectRow({section, row});
        turnWheel(*editor, item);
        editor->PressDone();
    }
    void pickTime(int row, const std::string& time) {
        editor->table().selectRow({1, row});
        setPickerTime(*editor, time);
        editor->PressDone();
    }
    void confirm() { editor->PressConfirm(*std::make_shared<kit::Control>()); }
    std::string alertMessage() {
        auto alert =
            std::dynamic_pointer_cast<platform::AlertView>(platform::AlertPresenter::shared().topmost());
        return alert ? alert->message() : "";
    }

    support::ScopedTimeZone zone{"CST-8"};
    std::shared_ptr<EditSceneVC> editor;
};

TEST_F(EditSceneVCTest, RowsShowWhatTheContentHolds) {
    struct Case {
        std::string content;
        std::vector<std::string> rows;
    };
    for (const Case& c : std::vector<Case>{
             {kMorning, {"上课(上午)", "09:00", "11:30", "周一,周二,周三,周四,周五"}},
             {kSleep, {"睡觉", "21:00", "07:30", "周一,周二,周三,周四,周五,周六,周日"}},
             {"1300150010203040506171_午休午休午休午休午休午休午休午休午休午休",
              {"午休午休午休午休午休午休午休午休午休午休", "13:00", "15:00", "周六,周日"}},
             {"09003", {"", "09:00", "3:", ""}},
         }) {
        SCOPED_TRACE(c.content);
        openEditor(record("5", c.content));
        EXPECT_EQ(rows(), c.rows);
        nav->popToRootViewController(false);
    }
    openEditor(record("5", kMorning));
    // The scene label and the first and third time labels must each be found by their tag as
    // labels.
    for (int tag : {EditSceneVC::kSceneTag, EditSceneVC::kFirstTimeTag, EditSceneVC::kFirstTimeTag + 2})
        EXPECT_TRUE(std::dynamic_pointer_cast<kit::Label>(editor->view()->viewWithTag(tag))) << tag;
}

TEST_F(EditSceneVCTest, EachScenePresetsItsTimesAndCycle) {
    struct Case {
        int item;
        std::vector<std::string> rows;
        std::string content;
    };
    for (const Case& c : std::vector<Case>{
             {0, {"上课(上午)", "09:00", "11:30", "周一到周五"}, kMorning},
             {1, {"上课(下午)", "14:00", "16:30", "周一到周五"}, "1400163011213141516070_上课(下午)"},
             {2, {"睡觉", "21:00", "07:30", "每天"}, kSleep},
         }) {
        SCOPED_TRACE(c.content);
        openEditor(record("5", "0000010010203040506170_旧"));
        pickOnWheel(0, 0, c.item);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(editor->content(), c.content);
        nav->popToRootViewController(false);
    }
    openEditor(record("5", kMorning));
    pickOnWheel(0, 0, 2);
    pickTime(1, "12:00");
    EXPECT_EQ(editor->content(), "2100120011213141516171_睡觉") << "a sleep ending at noon takes one segment";
}

TEST_F(EditSceneVCTest, TheStoredDaysStayUntilACycleOrSceneIsChosen) {
    openEditor(record("5", "0900113010213041516071_上课(上午)"));
    // Changing only the start keeps the stored day pairs 10,21,30,41,51,60,71, even though they
    // match no preset cycle.
    pickTime(0, "08:00");
    EXPECT_EQ(editor->content(), "0800113010213041516071_上课(上午)");
    // Item 2 on the cycle row's wheel is the weekend, which turns on only pairs 61 and 71.
    pickOnWheel(1, 2, 2);
    EXPECT_EQ(editor->valueOf(Row::Cycle), "周末");
    EXPECT_EQ(editor->content(), "0800113010203040506171_上课(上午)");

    openEditor(record("5", "0900113011"));
    EXPECT_EQ(editor->content(), "0900113011203040506070_") << "days cut short: those the row shows";
}

TEST_F(EditSceneVCTest, ConfirmingSendsTheUpdateAndGoesBackAfterASuccess) {
    // The info id is the number 7 and the form sends "7"; a success value of 0 counts as a
    // refusal, just like false.
    openEditor(record(7, kMorning), kit::Json::array({record(7, kMorning)}));
    server.reply(kUpdate, support::ScriptedReply::json(R"({"success":0,"msg":"失败"})"));
    confirm();
    confirm();
    settle(1);
    EXPECT_EQ(server.lastRequest().form(), (Form{{"settingcontent", kMorning}, {"settingid", "7"}}));
    EXPECT_EQ(noticeOn(*editor), "失败");
    advance(3);
    EXPECT_EQ(top(), editor) << "no pop after a refusal";

    server.reply(kUpdate, support::ScriptedReply::json(R"({"success":true,"msg":"修改成功"})"));
    confirm();
    settle(2);
    EXPECT_EQ(noticeOn(*editor), "修改成功");
    advance(1.1);
    confirm();
    // Confirm and delete, pressed while the pop after the success is pending, send nothing more,
    // and the editor stays until that timer runs.
    editor->PressLogout(editor->deleteButton());
    runPending();
    EXPECT_EQ(top(), editor);
    advance(0.1);
    advance(1);
    EXPECT_EQ(top(), root);
    EXPECT_EQ(server.requestCount(), 2u) << "no press while going back";
}

TEST_F(EditSceneVCTest, OverlappingTimesAreRefusedWhateverTheDays) {
    const kit::Json others = kit::Json::array(
        {record("1", "1000120010203040506171_上课(上午)"), record("2", "0800090011213141516070_上课(上午)")});
    struct Case {
        std::string start;
        std::string end;
        bool refused;
    };
    // The other records hold 10:00 to 12:00 on the weekend and 08:00 to 09:00 on weekdays. 09:00
    // to 11:30 overlaps the weekend record even though the days differ, and 07:00 to 08:30
    // overlaps the weekday one. Spans that only meet at an end, such as 09:00 to 10:00 and 12:00
    // to 13:00, are allowed.
    for (const Case& c : std::vector<Case>{{"09:00", "11:30", true},
                                           {"09:00", "10:00", false},
                                           {"12:00", "13:00", false},
                                           {"07:00", "08:30", true}}) {
        SCOPED_TRACE(c.start + "-" + c.end);
        const std::size_t before = server.requestCount();
        openEditor(record("3", kMorning), others);
        pickTime(0, c.start);
        pickTime(1, c.end);
        confirm();
        if (c.refused) {
            EXPECT_EQ(alertMessage(), SceneCheck::kTimeConflict);
            // The alert is dismissed so it does not stay on top for the next case.
            ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
            runPending();
            EXPECT_EQ(server.requestCount(), before);
        } else {
            settle(before + 1);
        }
        nav->popToRootViewController(false);
    }
}

TEST_F(EditSceneVCTest, ASleepSceneMaySaveItselfButNotASecondOne) {
    // Record 4 saving itself as the listed sleep record is allowed, but picking the sleep scene
    // for record 5 is refused with the sleep-taken message.
    openEditor(record("4", kSleep), kit::Json::array({record("4", kSleep), record("5", kMorning)}));
    confirm();
    settle(1);
    EXPECT_EQ(server.lastRequest().form(), (Form{{"settingcontent", kSleep}, {"settingid", "4"}}));
    EXPECT_FALSE(platform::AlertPresenter::shared().topmost());

    openEditor(record("5", kMorning), kit::Json::array({record("4", kSleep), record("5", kMorning)}));
    pickOnWheel(0, 0, 2);
    confirm();
    EXPECT_EQ(alertMessage(), SceneCheck::kSleepTaken);
    runPending();
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(EditSceneVCTest, DeleteSendsTheIdAndAnEmptyHandOverShowsNothing) {
    openEditor(record(12, kMorning));
    // The delete button sits at a fixed frame below the rows.
    EXPECT_EQ(editor->deleteButton().frame(), (kit::Rect{15, 280, 290, 42}));
    EXPECT_EQ(editor->deleteButton().title(), "删除");
    server.reply(kDelete, support::ScriptedReply::json(R"({"success":1,"msg":"删除成功"})"));
    editor->deleteButton().tap();
    editor->deleteButton().tap();
    settle(1);
    EXPECT_EQ(server.lastRequest().form(), (Form{{"id", "12"}}));
    advance(2.5);
    EXPECT_EQ(top(), root);
    EXPECT_EQ(server.requestCount(), 1u);

    // Both an empty object and one whose info and result have the wrong types leave the rows
    // blank, with only the time rows' colons shown.
    for (const kit::Json& values : {kit::Json::object(), kit::Json{{"info", 3}, {"result", "y"}}}) {
        editor =
            std::dynamic_pointer_cast<EditSceneVC>(ScreenRegistry::shared().create("EditSceneVC", values));
        nav->pushViewController(editor, false);
        runPending();
        EXPECT_EQ(rows(), (std::vector<std::string>{"", ":", ":", ""}));
        nav->popToRootViewController(false);
    }
}

} // namespace
