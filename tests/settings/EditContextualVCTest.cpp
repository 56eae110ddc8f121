/*
 * Covers the quiet-time editor, which gets the existing list, and its own record when editing,
 * through setHandOver. The cases check the content string it builds, the checks it makes before
 * any request and its one-request guard. Helpers call the editor's handlers directly: pickTime
 * sets the date picker through a tagged button, setTag fills the tag alert and save calls
 * saveContextual. The fixture pins the zone to CST-8, so the manual clock's 08:00 UTC reads 16:00.
 * A small round-button case checks WQCircleButton's shape, toggle and colours.
 */
#include "settings/EditContextualVC.h"

#include "SettingsScreenTest.h"
#include "common/DateFormatter.h"
#include "kit/Button.h"
#include "kit/DatePicker.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Toolbar.h"
#include "platform/AlertPresenter.h"
#include "platform/ProgressHUD.h"
#include "settings/HelpAssist.h"
#include "settings/WQCircleButton.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

using Parameters = std::map<std::string, std::string>;

// Runs the fields through HelpAssist::parseDic, the same parsing the list's records get, and
// dereferences the result, so the parser must accept these fields.
kit::Json listed(const std::string& id, const std::string& content) {
    return *HelpAssist().parseDic(
        {{"settingid", id}, {"settingtype", "1"}, {"settingcontent", content}, {"settinginvalid", "1"}});
}

class EditContextualVCTest : public support::SettingsScreenTest {
protected:
    std::shared_ptr<EditContextualVC> openEditor(bool isEdit, std::vector<kit::Json> list,
                                                 kit::Json record = {}) {
        auto editor = std::make_shared<EditContextualVC>();
        editor->setHandOver(isEdit, std::move(list), std::move(record));
        nav->pushViewController(editor, false);
        runPending();
        return editor;
    }
    // The button's tag picks which time the picker edits, 1 for the start and 2 for the end;
    // PressDone writes the picked time back.
    void pickTime(EditContextualVC& editor, int row, const std::string& time) {
        auto rowButton = std::make_shared<kit::Button>();
        rowButton->setTag(row);
        editor.selectWeekTime(*rowButton);
        pickerOf(editor).setDate(*DateFormatter("HH:mm").parse(time));
        editor.PressDone();
    }
    // Searches only the editor view's direct subviews; the throw makes a missing picker fail the
    // case.
    static kit::DatePicker& pickerOf(EditContextualVC& editor) {
        for (const auto& view : editor.view()->subviews())
            if (auto picker = std::dynamic_pointer_cast<kit::DatePicker>(view))
                return *picker;
        throw std::logic_error("no date picker");
    }
    // Opens the tag alert, types into its text field and confirms; the assertions end the helper
    // early if the alert or the button is missing.
    void setTag(EditContextualVC& editor, const std::string& tag) {
        editor.popTagInputWindow(*std::make_shared<kit::Control>());
        auto alert =
            std::dynamic_pointer_cast<platform::AlertView>(platform::AlertPresenter::shared().topmost());
        ASSERT_TRUE(alert);
        alert->textField()->setText(tag);
        ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确认"));
    }
    void save(EditContextualVC& editor) { editor.saveContextual(*std::make_shared<kit::Control>()); }

    support::ScopedTimeZone zone{"CST-8"};
};

TEST_F(EditContextualVCTest, ANewQuietTimeStartsNowAndIsSavedWithItsDays) {
    // The manual clock stands at 08:00 UTC: 16:00 here.
    auto editor = openEditor(false, {});
    // A new record starts and ends at the current local time with the default tag, and its delete
    // button is hidden.
    EXPECT_EQ(editor->startTime(), "16:00");
    EXPECT_EQ(editor->endTime(), "16:00");
    EXPECT_EQ(editor->tag(), "上课(上午)");
    EXPECT_TRUE(editor->deleteButton().isHidden());

    pickTime(*editor, 1, "22:00");
    pickTime(*editor, 2, "07:00");
    // A tap on the button's recogniser toggles it.
    for (int day : {1, 7})
        dynamic_cast<kit::TapGestureRecognizer&>(*editor->dayButton(day).gestureRecognizers().at(0)).tap();
    setTag(*editor, "睡觉");
    server.reply("SettingAction_saveSetting.action", support::ScriptedReply::json(R"({"success":true})"));
    save(*editor);
    settle(1);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    // 22:00 to 07:00 is written as 2200 then 0700, followed by the day pairs and then the tag
    // after an underscore.
    EXPECT_EQ(request.queryMap(), (Parameters{{"equipmentId", "SN-1"},
                                              {"settingcontent", "2200070011203040506071_睡觉"},
                                              {"settingtype", "1"}}));
    EXPECT_EQ(toastOn(*nav->view()), "设置成功");
    advance(1);
    EXPECT_EQ(top(), root);
}

TEST_F(EditContextualVCTest, NoDaySetAndEqualTimesAreSaved) {
    // The listed record covers every day and the whole day, but the new one selects no day, so
    // nothing overlaps and the default 16:00 to 16:00 content is sent.
    auto editor = openEditor(false, {listed("1", "0000235911213141516171_全天")});
    save(*editor);
    settle(1);
    EXPECT_EQ(server.lastRequest().queryMap().at("settingcontent"), "1600160010203040506070_上课(上午)");
}

TEST_F(EditContextualVCTest, OverlapsAndBadTagsAreRefusedBeforeSending) {
    struct Case {
        const char* name;
        std::vector<kit::Json> list;
        std::vector<int> days;
        const char* start;
        const char* end;
        const char* tag;
        const char* toast;
    };
    // A span that crosses midnight is also checked against the next day. Monday 22:00 to 07:00
    // runs into an existing Tuesday 06:00 to 08:00, and Sunday 23:00 to 01:00 wraps onto Monday's
    // 00:30 to 02:00. The tag may not contain an underscore because the content uses one to split
    // the days from the tag.
    const std::vector<Case> cases{
        {"Monday night into Tuesday",
         {listed("1", "0600080010213040506070_上课(上午)")},
         {1},
         "22:00",
         "07:00",
         "睡觉",
         "与上课(上午)中的星期2时间有冲突"},
        {"Sunday night into Monday",
         {listed("1", "0030020011203040506070_早")},
         {7},
         "23:00",
         "01:00",
         "晚",
         "与早中的星期1时间有冲突"},
        {"empty tag", {}, {1}, "09:00", "10:00", "", "标签项未填写"},
        {"tag with _", {}, {1}, "09:00", "10:00", "a_b", "标签不能包含\"_\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = openEditor(false, c.list);
        pickTime(*editor, 1, c.start);
        pickTime(*editor, 2, c.end);
        for (int day : c.days)
            editor->dayButton(day).setSelected(true);
        setTag(*editor, c.tag);
        save(*editor);
        runPending();
        // Each refusal is a toast that names the conflicting record and day, and no request is
        // made.
        EXPECT_EQ(toastOn(*editor->view()), c.toast);
        EXPECT_EQ(server.requestCount(), 0u);
        nav->popToRootViewController(false);
        // The toasts are left to expire before the next case opens a new editor.
        advance(4);
    }
}

TEST_F(EditContextualVCTest, EditingSkipsItsOwnVersionAndOnePressMakesOneRequest) {
    const kit::Json own = listed("11", "0900113011213141516070_上课(上午)");
    auto editor = openEditor(true, {own, listed("12", "1400150011213141516070_下午")}, own);
    // Opened for editing, the editor shows its own record's values: pair 51 selects Friday and 60
    // leaves Saturday off.
    EXPECT_EQ(editor->startTime(), "09:00");
    EXPECT_TRUE(editor->dayButton(5).isSelected());
    EXPECT_FALSE(editor->dayButton(6).isSelected());

    auto slow = support::ScriptedReply::json(R"({"success":false})");
    // The delay keeps the update pending while the second save and the delete press arrive.
    slow.delay = std::chrono::milliseconds(100);
    server.reply("SettingAction_updateSetting.action", slow);
    save(*editor);
    save(*editor);
    editor->delContextualBySettingid(*std::make_shared<kit::Control>());
    settle(1);
    EXPECT_EQ(server.requestCount(), 1u) << "presses while a request is pending are ignored";
    // The update carries the record's own id and unchanged content, because the editor's own
    // record in the list does not count as a conflict.
    EXPECT_EQ(server.lastRequest().queryMap(),
              (Parameters{{"settingid", "11"}, {"settingcontent", "0900113011213141516070_上课(上午)"}}));
    EXPECT_EQ(toastOn(*nav->view()), "设置失败");
    EXPECT_EQ(top(), editor) << "a refusal stays";

    server.reply("SettingAction_delete.action", support::ScriptedReply::json(R"({"success":true})"));
    // Once the update has answered, delete is accepted and sends the id under the key id.
    editor->delContextualBySettingid(*std::make_shared<kit::Control>());
    settle(2);
    EXPECT_EQ(server.lastRequest().queryMap(), (Parameters{{"id", "11"}}));
    // A third press during the pop is ignored: after four seconds there are still only two
    // requests, and the root is on top.
    editor->delContextualBySettingid(*std::make_shared<kit::Control>());
    advance(4);
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(top(), root);
}

TEST_F(EditContextualVCTest, TheTagAlertKeepsWhatWasTypedAndCancelChangesNothing) {
    auto editor = openEditor(false, {});
    editor->popTagInputWindow(*std::make_shared<kit::Control>());
    auto alert = std::dynamic_pointer_cast<platform::AlertView>(platform::AlertPresenter::shared().topmost());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "标签");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"确认", "取消"}));
    EXPECT_EQ(alert->textField()->text(), "上课(上午)");
    alert->textField()->setText("午睡");
    // Cancel leaves the tag unchanged, yet the alert's text field keeps the typed text the next
    // time it opens.
    platform::AlertPresenter::shared().pressButton("取消");
    EXPECT_EQ(editor->tag(), "上课(上午)");
    editor->popTagInputWindow(*std::make_shared<kit::Control>());
    EXPECT_EQ(alert->textField()->text(), "午睡");
    platform::AlertPresenter::shared().pressButton("确认");
    EXPECT_EQ(editor->tag(), "午睡");
}

class WQCircleButtonTest : public support::ManualRuntimeTest {};

TEST_F(WQCircleButtonTest, StaysRoundAndShowsItsState) {
    // A 40 by 30 frame is narrowed to a 30-point square with a radius of 15.
    auto button = std::make_shared<WQCircleButton>(kit::Rect{0, 0, 40, 30});
    button->installToggle();
    EXPECT_EQ(button->frame().width, 30);
    EXPECT_EQ(button->cornerRadius(), 15);
    EXPECT_EQ(button->backgroundColor(), kit::Color::clear());
    dynamic_cast<kit::TapGestureRecognizer&>(*button->gestureRecognizers().at(0)).tap();
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->backgroundColor(), kit::Color::rgb(11, 200, 240));
    EXPECT_EQ(button->currentTitleColor(), kit::Color::white());
    // A finger on the button (as the shell taps it) reaches the recogniser: one toggle per tap.
    button->tap();
    EXPECT_FALSE(button->isSelected());
    // Setting the normal title colour also sets the border colour.
    button->setTitleColor(kit::Color::rgb(1, 2, 3), kit::ControlState::Normal);
    EXPECT_EQ(button->borderColor(), kit::Color::rgb(1, 2, 3));
}

} // namespace
