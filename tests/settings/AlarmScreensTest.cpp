/*
 * Tests the alarm list, add and edit screens against a scripted server. Each test scripts replies
 * by action name, opens or pushes a screen through the fixture, drives taps, pickers, slides and
 * confirms, then checks the forms sent, what the rows show and which screen is on top. settle is
 * always passed a running total of requests, so each step adds one to the count reached before it.
 * The helpers share the navigation stack, the server and the stored current watch. The time zone
 * stays pinned to CST-8 for each test's lifetime.
 */
#include "SettingsScreenTest.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "platform/NoticeView.h"
#include "settings/AddAlarmVC.h"
#include "settings/AlarmTwoVC.h"
#include "settings/EditAlarmVC.h"
#include "settings/EditContextualVC.h"
#include "settings/SettingRecord.h"
#include "settings/SettingRowCell.h"
#include "support/CapturedStderr.h"
#include "support/ScopedTimeZone.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Form = std::multimap<std::string, std::string>;

// Builds one list entry as JSON text. The active flag goes into "settinginvalid", and the list
// test shows "1" as a switch that is on and "0" as one that is off.
std::string alarm(const std::string& id, const std::string& content, const std::string& active = "1") {
    return R"({"settingid":")" + id + R"(","settingcontent":")" + content + R"(","settinginvalid":")" +
           active + R"("})";
}

class AlarmScreensTest : public support::SettingsScreenTest {
protected:
    // The list reply is scripted before opening because the screen asks for the list as it opens.
    // Reading the request count first lets settle wait for exactly that one request.
    std::shared_ptr<AlarmTwoVC> openList(const std::string& reply) {
        server.reply("SettingAction_getClockList.action", support::ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        auto list = open<AlarmTwoVC>("AlarmTwoVC");
        settle(before + 1);
        return list;
    }
    // Pushes without animation and runs pending work so the editor's view and rows exist before
    // the test reads them. Only EditAlarmVC receives a record; AddAlarmVC starts from its
    // defaults.
    template <class Editor> std::shared_ptr<Editor> openEditor(const kit::Json& info = {}) {
        auto editor = std::make_shared<Editor>();
        if constexpr (std::is_same_v<Editor, EditAlarmVC>)
            editor->setInfo(info);
        nav->pushViewController(editor, false);
        runPending();
        return editor;
    }
    SettingRowCell& row(AlarmTwoVC& list, int index) {
        // Rows live in section 0. The reference dynamic_cast throws std::bad_cast if the cell is
        // not a SettingRowCell, which fails the test.
        return dynamic_cast<SettingRowCell&>(*list.table().cellForRow({0, index}));
    }
    // Picks on the cycle row's wheel.
    void pickCycle(AlarmEditor& editor, int index) {
        // Row 1 is the cycle row: selecting it shows the wheel, and PressDone takes the turned
        // value into the content.
        editor.table().selectRow({0, 1});
        turnWheel(editor, index);
        editor.PressDone();
    }
    void pickTime(AlarmEditor& editor, const std::string& time) {
        // Row 0 is the time row. Its picked time replaces the first four digits of the content, as
        // the edit test shows with 08:00 becoming 0900.
        editor.table().selectRow({0, 0});
        setPickerTime(editor, time);
        editor.PressDone();
    }
    void confirm(AlarmEditor& editor) { editor.PressConfirm(*std::make_shared<kit::Control>()); }

    // Pins the zone so that times and days never depend on the machine running the tests.
    support::ScopedTimeZone zone{"CST-8"};
};

// Each content string starts with its time and ends, after "_", with its label.
// 073011213141516070_闹钟 must show 07:30 and Monday to Friday with its switch on. The second entry
// shows 22:00 and the weekend, with its switch off because it is sent as "0". The bare "07" shows
// only "07:".
TEST_F(AlarmScreensTest, TheListShowsWhatEachContentHolds) {
    auto list = openList("[" + alarm("1", "073011213141516070_闹钟") + "," +
                         alarm("2", "220010203040506171_周末闹钟", "0") + "," + alarm("3", "07") + "]");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    // The list request is a POST carrying only the stored watch's serial.
    EXPECT_EQ(request.form(), (Form{{"equipmentId", "SN-1"}}));
    ASSERT_EQ(list->table().numberOfRows(0), 3);
    struct Shown {
        std::vector<std::string> texts;
        bool on;
    };
    const std::vector<Shown> shown{{{"闹钟", "07:30", "周一,周二,周三,周四,周五"}, true},
                                   {{"周末闹钟", "22:00", "周六,周日"}, false},
                                   {{"07:"}, true}};
    for (int i = 0; i < 3; ++i) {
        // Texts are looked for as substrings of the cell's outline, so their order and any extra
        // text in the row do not matter.
        const std::string outline = row(*list, i).outline();
        for (const std::string& text : shown[i].texts)
            EXPECT_NE(outline.find(text), std::string::npos) << text << "\n" << outline;
        EXPECT_EQ(row(*list, i).onOffSwitch().isOn(), shown[i].on);
    }
}

TEST_F(AlarmScreensTest, EmptyAndRefusedListsAndTheLimit) {
    auto list = openList("[" + alarm("1", "073011213141516070_a") + "," + alarm("2", "083011213141516070_b") +
                         "," + alarm("3", "093011213141516070_c") + "]");
    // Three alarms is the limit: with three rows, Add only shows the notice and pushes nothing.
    list->PressAdd(*std::make_shared<kit::Control>());
    EXPECT_EQ(noticeOn(*list), "最多设置3个闹钟!");
    EXPECT_EQ(top(), list);
    // Time passes so the limit notice is gone before the refusal's notice is read.
    advance(3);

    server.reply("SettingAction_getClockList.action",
                 support::ScriptedReply::json(R"({"success":false,"msg":"忙"})"));
    // viewWillAppear asks for the list again. A refused reply keeps the three rows already shown
    // and shows the server's msg.
    list->viewWillAppear(false);
    settle(2);
    EXPECT_EQ(list->datasource().size(), 3u);
    EXPECT_EQ(noticeOn(*list), "忙");

    // An empty array empties the list. After that, Add pushes AddAlarmVC once the push has had a
    // second.
    server.reply("SettingAction_getClockList.action", support::ScriptedReply::json("[]"));
    list->viewWillAppear(false);
    settle(3);
    EXPECT_TRUE(list->datasource().empty());
    list->PressAdd(*std::make_shared<kit::Control>());
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<AddAlarmVC>(top()));
}

// A slide of a row's switch to the right turns it on and sends it; the swipe back does not take it.
TEST_F(AlarmScreensTest, ASlideOfASwitchTurnsItOnAndTheScreenStays) {
    auto list = openList("[" + alarm("5", "073011213141516070_闹钟", "0") + "]");
    // The update succeeds, so the switch must still be on after the reply, and the slide must not
    // count as the swipe back.
    server.reply("SettingAction_updateSettingInvalid.action",
                 support::ScriptedReply::json(R"({"success":true,"msg":"成功"})"));
    slideAcross(row(*list, 0).onOffSwitch(), 60);
    EXPECT_EQ(top(), list);
    settle(2);
    // Turning on sends the row's id with settinginvalid "1".
    EXPECT_EQ(server.lastRequest().form(), (Form{{"settingid", "5"}, {"settinginvalid", "1"}}));
    EXPECT_TRUE(row(*list, 0).onOffSwitch().isOn());
}

// A finger that lifts a little outside the back arrow still presses it.
TEST_F(AlarmScreensTest, ALiftJustOutsideTheBackArrowGoesBack) {
    auto list = openList("[]");
    window->layoutIfNeeded();
    // The bar's back arrow, the one button at its left.
    std::function<kit::Button*(kit::View&)> arrowIn = [&](kit::View& view) -> kit::Button* {
        if (auto* button = dynamic_cast<kit::Button*>(&view))
            return button;
        for (const auto& subview : view.subviews())
            if (kit::Button* found = arrowIn(*subview))
                return found;
        return nullptr;
    };
    kit::Button* back = arrowIn(*nav->navigationBar());
    ASSERT_TRUE(back);
    // Converting to a nullptr view gives window coordinates, which is what the finger uses.
    const kit::Rect arrow = back->convertRect(back->bounds(), nullptr);
    support::WindowFinger finger(*window);
    // Touches 4 points inside the arrow's right edge, then drags to 6 points outside it before
    // lifting. The pop must happen anyway.
    finger.down({arrow.maxX() - 4, arrow.midY()});
    finger.moveTo({arrow.maxX() + 6, arrow.midY()});
    finger.up();
    advance(1);
    EXPECT_EQ(top(), root);
}

TEST_F(AlarmScreensTest, ARefusedSwitchFlipsBackAndMembersOnlySwitch) {
    // The watch is stored with usertype "2", which the contact tests treat as an ordinary member.
    storeWatch("2");
    auto list = openList("[" + alarm("5", "073011213141516070_闹钟", "0") + "]");
    server.reply("SettingAction_updateSettingInvalid.action",
                 support::ScriptedReply::json(R"({"success":false,"msg":"失败了"})"));
    // The tap flips the switch before the reply arrives. The refusal must flip it back off and
    // show the server's msg.
    row(*list, 0).onOffSwitch().tap();
    settle(2);
    EXPECT_EQ(server.lastRequest().form(), (Form{{"settingid", "5"}, {"settinginvalid", "1"}}));
    EXPECT_FALSE(row(*list, 0).onOffSwitch().isOn());
    EXPECT_EQ(noticeOn(*list), "失败了");

    server.reply("SettingAction_updateSettingInvalid.action",
                 support::ScriptedReply::json(R"({"success":true,"msg":"成功"})"));
    row(*list, 0).onOffSwitch().tap();
    settle(3);
    EXPECT_TRUE(row(*list, 0).onOffSwitch().isOn());

    // Selecting a row as a member pushes nothing; a member may only switch alarms.
    list->table().selectRow({0, 0});
    advance(1);
    EXPECT_EQ(top(), list) << "a member opens no alarm";
}

TEST_F(AlarmScreensTest, AddingSendsTheContentOfTheRows) {
    auto add = openEditor<AddAlarmVC>();
    // The add screen's rows start at 16:00 and weekdays named "闹钟", and content() already joins
    // them into the string that would be sent.
    EXPECT_EQ(add->valueOfRow(0), "16:00");
    EXPECT_EQ(add->valueOfRow(1), "周一到周五");
    EXPECT_EQ(add->account().text(), "闹钟");
    EXPECT_EQ(add->content(), "160011213141516070_闹钟");

    pickTime(*add, "06:45");
    pickCycle(*add, 1);
    add->account().setText("起床");
    server.reply("SettingAction_saveSetting.action",
                 support::ScriptedReply::json(R"({"success":1,"msg":"保存成功"})"));
    // Two confirms in a row send a single save: settle(1) and the form below see only one request.
    confirm(*add);
    confirm(*add);
    settle(1);
    // The sent content starts with the picked 0645 and ends with the typed name. settingtype "3"
    // and the user's number are added to the form.
    EXPECT_EQ(server.lastRequest().form(), (Form{{"equipmentId", "SN-1"},
                                                 {"settingcontent", "064511213141516171_起床"},
                                                 {"settingtype", "3"},
                                                 {"usernumber", "13800000000"}}));
    EXPECT_EQ(noticeOn(*add), "保存成功");
    // 1.1 seconds after the reply the screen is still up, and a further confirm sends nothing. The
    // pop only happens after the later advances.
    advance(1.1);
    confirm(*add);
    runPending();
    EXPECT_EQ(server.requestCount(), 1u) << "no second save while going back";
    EXPECT_EQ(top(), add);
    advance(0.2);
    advance(1);
    EXPECT_EQ(top(), root);
}

TEST_F(AlarmScreensTest, ASaveWhoseReplyCannotBeReadLetsTheNextPressSendAtOnce) {
    auto add = openEditor<AddAlarmVC>();
    // An HTML body with a text/html type cannot be read as JSON. The second confirm, pressed while
    // the first is in flight, is dropped.
    support::ScriptedReply page = support::ScriptedReply::json("<html>busy</html>");
    page.contentType = "text/html";
    server.reply("SettingAction_saveSetting.action", page);
    confirm(*add);
    confirm(*add);
    settle(1);
    EXPECT_EQ(server.requestCount(), 1u);
    server.reply("SettingAction_saveSetting.action",
                 support::ScriptedReply::json(R"({"success":1,"msg":"保存成功"})"));
    // Once the unreadable reply is handled, the press is free again, so this confirm goes out at
    // once as request 2.
    confirm(*add);
    settle(2);
    EXPECT_EQ(server.requestCount(), 2u) << "without waiting for the gateway's time-out";
    EXPECT_EQ(noticeOn(*add), "保存成功");
}

TEST_F(AlarmScreensTest, EditingKeepsTheStoredDaysUntilACycleIsPicked) {
    const kit::Json info{
        {"settingid", 8}, {"settingcontent", "080010203040506171_周末闹钟"}, {"settinginvalid", "1"}};
    auto edit = openEditor<EditAlarmVC>(info);
    EXPECT_EQ(edit->valueOfRow(0), "08:00");
    // Stored days show as a list of names with a trailing comma, unlike the add screen's summary.
    EXPECT_EQ(edit->valueOfRow(1), "周六,周日,");
    EXPECT_EQ(edit->account().text(), "周末闹钟");
    // A new time keeps the stored day part of the content. Only picking a cycle rewrites it: index
    // 0 gives the same day part the add screen starts with.
    pickTime(*edit, "09:00");
    EXPECT_EQ(edit->content(), "090010203040506171_周末闹钟");
    pickCycle(*edit, 0);
    EXPECT_EQ(edit->content(), "090011213141516070_周末闹钟");

    // "success":0 counts as a refusal, so the editor shows the msg and is still on top two seconds
    // later.
    server.reply("SettingAction_updateSetting.action",
                 support::ScriptedReply::json(R"({"success":0,"msg":"不行"})"));
    confirm(*edit);
    settle(1);
    // The update form holds only the content and the id. The numeric settingid 8 in the record
    // goes out as "8".
    EXPECT_EQ(server.lastRequest().form(),
              (Form{{"settingcontent", "090011213141516070_周末闹钟"}, {"settingid", "8"}}));
    EXPECT_EQ(noticeOn(*edit), "不行");
    advance(2);
    EXPECT_EQ(top(), edit) << "a refusal stays";

    ASSERT_TRUE(edit->deleteButton());
    server.reply("SettingAction_delete.action",
                 support::ScriptedReply::json(R"({"success":1,"msg":"已删除"})"));
    // Two taps send one delete, so the count is 2 in all. The screen pops to root only after the
    // delay.
    edit->deleteButton()->tap();
    edit->deleteButton()->tap();
    settle(2);
    EXPECT_EQ(server.lastRequest().form(), (Form{{"id", "8"}}));
    advance(2.5);
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(top(), root);
}

// The delayed return scheduled by a successful save must not hold the editor. Once it is popped
// and released, the weak pointer expires before the delay runs, and running the delay later
// changes nothing.
TEST_F(AlarmScreensTest, AnEditorGoneBeforeItsDelayedReturnIsNotKeptAlive) {
    auto add = openEditor<AddAlarmVC>();
    server.reply("SettingAction_saveSetting.action",
                 support::ScriptedReply::json(R"({"success":1,"msg":"ok"})"));
    confirm(*add);
    settle(1);
    std::weak_ptr<AddAlarmVC> weak = add;
    nav->popToRootViewController(false);
    add.reset();
    runPending();
    EXPECT_TRUE(weak.expired());
    advance(2);
    EXPECT_EQ(top(), root);
}

TEST_F(AlarmScreensTest, HandOverValuesComeAsJson) {
    auto edit = std::make_shared<EditAlarmVC>();
    // Hand-over values arrive as JSON. An object under "info" becomes the record.
    edit->setHandOver({{"info", {{"settingid", "4"}, {"settingcontent", "063011213141516171_早"}}}});
    EXPECT_EQ(SettingRecord::id(edit->info()), "4");
    // A non-object "info" leaves the record empty, and its time row shows only the ":" separator.
    edit->setHandOver({{"info", "not a record"}});
    EXPECT_TRUE(edit->info().empty());
    nav->pushViewController(edit, false);
    runPending();
    EXPECT_EQ(edit->valueOfRow(0), ":") << "an empty record shows what it holds: nothing";

    auto editor = std::make_shared<EditContextualVC>();
    // isEdit is true but "sourceContextual" is no record, so the editor treats it as new and hides
    // its delete button.
    editor->setHandOver(
        kit::Json{{"isEdit", true}, {"sourceContextuals", {1, 2}}, {"sourceContextual", "x"}});
    nav->pushViewController(editor, false);
    runPending();
    EXPECT_TRUE(editor->deleteButton().isHidden()) << "no record to edit: a new one";
}

TEST_F(AlarmScreensTest, WithoutACurrentWatchNewAlarmsAndQuietTimesAreNotSent) {
    // With no current watch, neither a new alarm nor a quiet time is sent. The contextual save
    // shows the "设置失败" toast instead, and stderr is captured around these steps.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
    support::captureStderr();
    auto add = openEditor<AddAlarmVC>();
    confirm(*add);
    auto editor = std::make_shared<EditContextualVC>();
    nav->pushViewController(editor, false);
    runPending();
    editor->saveContextual(*std::make_shared<kit::Control>());
    runPending();
    support::capturedStderr();
    EXPECT_EQ(toastOn(*editor->view()), "设置失败");
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
