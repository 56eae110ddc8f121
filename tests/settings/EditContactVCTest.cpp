/*
 * Exercises the contact editor on the phone-book fixture's navigation stack. openEditor hands it a
 * Contact and runs pending work; each case then types into the fields, presses controls and reads
 * the request the scripted server received. newEntry builds unsaved contacts whose authority
 * depends on their type, while savedEntry parses a listed entry with id 8 and icon 3. Saving a new
 * contact posts the add action, and saving a saved one posts the update action with its
 * maillistid. The authority sheet, the avatar chooser, keyboard dismissal and the reply's notice
 * are each checked on their own.
 */
#include "settings/EditContactVC.h"

#include "PhoneBookScreenTest.h"
#include "kit/TextField.h"
#include "platform/ActionSheet.h"
#include "platform/AlertPresenter.h"
#include "settings/HeadImageChosseVC.h"

#include <gtest/gtest.h>

namespace {

using support::ScriptedReply;
using Form = std::multimap<std::string, std::string>;

constexpr const char* kAdd = "MaillistAction_addMaillist.action";
constexpr const char* kUpdate = "MaillistAction_updateMaillist.action";

class EditContactVCTest : public support::PhoneBookScreenTest {
protected:
    std::shared_ptr<EditContactVC> openEditor(const Contact& contact) {
        auto editor = std::make_shared<EditContactVC>();
        editor->setContact(contact);
        nav->pushViewController(editor, false);
        runPending();
        return editor;
    }
    // Friends start with calls-only authority and every other type with position-and-calls; the
    // watch id "3" is what the add request's watchid must carry.
    static Contact newEntry(unsigned type) {
        Contact contact;
        contact.type = type;
        contact.authority = type == Contact::kFriendType ? Contact::kCallsOnly : Contact::kPositionAndCalls;
        contact.watchid = "3";
        return contact;
    }
    // Parsed the way server entries are parsed, so the editor gets the same fields a listed
    // phone-book entry would have.
    static Contact savedEntry() {
        return Contact::initWithDic(kit::Json::parse(support::entry("8", "爷爷", "13700000000", 1, 1, 1, 3)),
                                    "3");
    }
    // Whether the chooser's row carries the checkmark.
    static bool checked(HeadImageChosseVC& chooser, int row) {
        // Layout runs first so the cells reflect the latest selection; a row with no cell counts
        // as unchecked.
        chooser.table().layoutIfNeeded();
        const auto cell = chooser.table().cellForRow({0, row});
        return cell && cell->accessoryType() == kit::TableViewCell::AccessoryType::Checkmark;
    }
    // Presses the authority sheet's button with that title.
    static void chooseAuthority(EditContactVC& editor, const std::string& title) {
        // control4 opens the sheet; the assertion fails the calling case when no button has that
        // title.
        editor.control4->tap();
        ASSERT_TRUE(platform::AlertPresenter::shared().pressButton(title));
    }
};

TEST_F(EditContactVCTest, SavingSendsTheAddOrTheUpdateWithExactlyItsParameters) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Both values contain a space and an ampersand, and the phone also has an equals sign, so the
    // form must encode them rather than join them raw; formInOrder also checks the field order.
    const std::string phone = "138 0000&x=1";
    const std::string name = "外婆 & 外公";
    const auto added = [&](const char* authority, const char* type) {
        return Pairs{{"phone", phone}, {"name", name},           {"iconpath", "0"},
                     {"watchid", "3"}, {"authority", authority}, {"type", type}};
    };
    struct Case {
        const char* name;
        Contact contact;
        std::function<void(EditContactVC&)> edit;
        const char* action;
        Pairs parameters;
    };
    // The add request sends authority "2" for a plain contact, and "1" after choosing calls only
    // or for a friend. The saved entry sends iconpath 3 and maillistid 8 in place of watchid,
    // authority and type.
    const Case cases[] = {
        {"contact", newEntry(1), [](EditContactVC&) {}, kAdd, added("2", "1")},
        {"contact calling only", newEntry(1), [](EditContactVC& e) { chooseAuthority(e, "电话"); }, kAdd,
         added("1", "1")},
        {"friend", newEntry(2), [](EditContactVC&) {}, kAdd, added("1", "2")},
        {"saved entry",
         savedEntry(),
         [](EditContactVC&) {},
         kUpdate,
         {{"phone", phone}, {"name", name}, {"iconpath", "3"}, {"maillistid", "8"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = openEditor(c.contact);
        c.edit(*editor);
        // The name and number are typed after the edit step, so every case sends the same two
        // values.
        editor->relationLabel->setText(name);
        editor->phoneLabel->setText(phone);
        const std::size_t before = server.requestCount();
        editor->saveBtn->tap();
        // One save per press while it is pending.
        editor->saveBtn->tap();
        // settle waits for the single request, and the count check that follows proves the second
        // tap sent nothing.
        settle(before + 1);
        EXPECT_EQ(server.requestCount(), before + 1);
        EXPECT_EQ(server.lastRequest().action, c.action);
        EXPECT_EQ(server.lastRequest().formInOrder(), c.parameters);
        nav->popToRootViewController(false);
    }
}

TEST_F(EditContactVCTest, TheAuthorityIsOfferedOnlyForANewContact) {
    struct Case {
        const char* name;
        Contact contact;
        bool offered;
        const char* text;
    };
    // Only a new contact offers the authority row; a friend or a saved entry shows calls as its
    // text.
    const Case cases[] = {
        {"new contact", newEntry(1), true, "定位 + 电话"},
        {"new friend", newEntry(2), false, "电话"},
        {"saved entry", savedEntry(), false, "电话"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = openEditor(c.contact);
        EXPECT_EQ(!editor->control4->isHidden(), c.offered);
        EXPECT_EQ(editor->typeLabel->text(), c.text);
        nav->popToRootViewController(false);
    }
    auto editor = openEditor(newEntry(1));
    chooseAuthority(*editor, "电话");
    EXPECT_EQ(editor->typeLabel->text(), "电话");
    // The sheet's button title for position and calls is spelled differently from the label text
    // it sets, and the label puts calls first.
    chooseAuthority(*editor, "定位＋电话");
    EXPECT_EQ(editor->typeLabel->text(), "电话+定位");
    EXPECT_EQ(editor->contact.authority, Contact::kPositionAndCalls);
    // Pressing the close button leaves the authority as it was.
    chooseAuthority(*editor, "关闭");
    EXPECT_EQ(editor->contact.authority, Contact::kPositionAndCalls);
}

TEST_F(EditContactVCTest, TypedTextSurvivesTheAvatarChooser) {
    auto editor = openEditor(savedEntry());
    editor->relationLabel->setText("外公");
    editor->phoneLabel->setText("13600000000");
    // control1 opens the avatar chooser, which starts on the saved entry's icon 3.
    editor->control1->tap();
    advance(1);
    const auto chooser = std::dynamic_pointer_cast<HeadImageChosseVC>(top());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->index, 3u);
    EXPECT_TRUE(checked(*chooser, 3));

    // Selecting moves the checkmark but keeps the chooser open; popping it by hand must keep the
    // typed text and take the new icon.
    chooser->table().selectRow({0, 5});
    EXPECT_TRUE(checked(*chooser, 5));
    EXPECT_FALSE(checked(*chooser, 3));
    EXPECT_EQ(top(), chooser) << "the chooser stays open";
    nav->popViewController(false);

    EXPECT_EQ(editor->relationLabel->text(), "外公");
    EXPECT_EQ(editor->phoneLabel->text(), "13600000000");
    EXPECT_TRUE(isBundleImage(editor->headImage->image(), "relationship_type_5@2x.png"));
    editor->saveBtn->tap();
    settle(1);
    // The update carries the chosen icon 5 with the typed name and number.
    EXPECT_EQ(server.lastRequest().form(),
              (Form{{"phone", "13600000000"}, {"name", "外公"}, {"iconpath", "5"}, {"maillistid", "8"}}));
}

// With the keyboard up, a tap on the "名称" or "号码" row, beside its field, ends the editing: a plain
// row does not keep the tap from the screen's tap that puts the keyboard away.
TEST_F(EditContactVCTest, ATapOnARowPutsTheKeyboardAway) {
    auto editor = openEditor(newEntry(Contact::kContactType));
    support::WindowFinger finger(*window);
    // control2 and control3 are the name and number rows; each pass first gives the number field
    // focus again.
    for (const auto& row : {editor->control2, editor->control3}) {
        ASSERT_TRUE(editor->phoneLabel->becomeFirstResponder());
        // Taps 20 points in from the row's left edge at its vertical middle, converted to window
        // coordinates.
        finger.tap(row->convertPoint({20, row->bounds().midY()}, nullptr));
        EXPECT_FALSE(editor->phoneLabel->isEditing()) << row->describe();
    }
}

TEST_F(EditContactVCTest, TheAnswerShowsAndOnlySuccessReturnsToTheList) {
    // The refusal's message shows and the editor stays; advance(3) lets the notice expire before
    // the next save.
    server.reply(kUpdate, ScriptedReply::json(R"({"success":false,"msg":"号码已存在"})"));
    auto editor = openEditor(savedEntry());
    editor->saveBtn->tap();
    settle(1);
    EXPECT_EQ(top(), editor);
    EXPECT_EQ(noticeOn(*editor), "号码已存在");
    advance(3);

    server.reply(kUpdate, ScriptedReply::json(R"({"success":true,"msg":"修改成功"})"));
    editor->saveBtn->tap();
    settle(2);
    EXPECT_EQ(noticeOn(*editor), "修改成功");
    // The editor pops back to the root only after a success, once its notice has had a second.
    advance(1);
    EXPECT_EQ(top(), root);
}

} // namespace
