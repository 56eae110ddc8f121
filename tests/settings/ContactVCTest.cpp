/*
 * Tests the phone book screen built on PhoneBookScreenTest. Entries from the scripted list reply
 * become ContactCell rows whose role label, type icon, edit button and hold menu depend on whether
 * the signed-in user administers the stored watch: usertype "1" as administrator, "2" as member,
 * as the tests show. Menu items send delete and hand-over actions or open tel: links through a
 * recording URL opener. The current watch and its copies in the list of bound watches live in user
 * defaults, and a successful hand-over rewrites both. The layout tests compare drawn glyph
 * rectangles so that cut text can be checked against its neighbours.
 */
#include "PhoneBookScreenTest.h"
#include "common/UINavigationBarCategory.h"
#include "kit/RecordingUrlOpener.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"
#include "settings/EditContactVC.h"
#include "support/DrawnGlyphs.h"
#include "support/FileWriteCounter.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using support::entry;
using support::ScriptedReply;

// Action names the server is scripted for and whose requests are counted.
constexpr const char* kDelete = "MaillistAction_delMaillist.action";
constexpr const char* kTransfer = "UserAction_turnToadmin.action";

// The administrator (the signed-in user's own number), a member, and a watch friend.
const std::string kThree = "[" + entry("1", "爸爸", "13800000000", 1, 2) + "," +
                           entry("2", "妈妈", "13900000000") + "," +
                           entry("3", "小红", "138-0000 1111", 0, 1, 2, 5) + "]";

class ContactVCTest : public support::PhoneBookScreenTest {
protected:
    // The bar's add button, at its right end; nullptr when the bar has none.
    std::shared_ptr<kit::Button> addButton() {
        // Finds the bar's container by tag and returns the first button whose x is past 200, which
        // skips any button at the bar's left.
        const auto container = nav->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag);
        for (const auto& view : container->subviews()) {
            if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->frame().x > 200)
                return button;
        }
        return nullptr;
    }
    bool barHasAddButton() { return addButton() != nullptr; }
    kit::RecordingUrlOpener& opener() {
        // The reference dynamic_cast throws if the application's opener is not the recording one,
        // which fails the test.
        return dynamic_cast<kit::RecordingUrlOpener&>(kit::Application::shared().urlOpener());
    }
};

TEST_F(ContactVCTest, RowsShowRolesAuthorityAndTheAdministratorsRights) {
    auto book = openPhoneBook(kThree);
    // The list is asked for by the stored watch's id, "3".
    EXPECT_EQ(server.lastRequest().form(), (std::multimap<std::string, std::string>{{"watchid", "3"}}));
    ASSERT_EQ(names(*book), (std::vector<std::string>{"爸爸", "妈妈", "小红"}));
    EXPECT_TRUE(barHasAddButton());
    struct Row {
        const char* role;
        double typeWidth;
        std::vector<std::string> menu;
    };
    // For the administrator, every row can be edited. The administrator's own row has the role
    // label and the wider type icon, 30 against 15, and its menu has no hand-over.
    const Row rows[] = {
        {"管理员", 30, {"删除", "打电话"}},
        {"", 15, {"转让管理员", "删除", "打电话"}},
        {"", 15, {"转让管理员", "删除", "打电话"}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ContactCell& cell = row(*book, i);
        EXPECT_EQ(cell.roleLabel->text(), rows[i].role);
        EXPECT_EQ(cell.typeImage->frame().width, rows[i].typeWidth);
        EXPECT_FALSE(cell.editBtn->isHidden());
        const auto menu = holdRow(*book, i);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(titles(*menu), rows[i].menu);
    }
    // Head and type icons follow each entry's fields as given in kThree.
    EXPECT_TRUE(isBundleImage(row(*book, 2).headImage->image(), "relationship_type_5@2x.png"));
    EXPECT_TRUE(isBundleImage(row(*book, 0).typeImage->image(), "ic_member_group_all.png"));
    EXPECT_TRUE(isBundleImage(row(*book, 1).typeImage->image(), "ic_member_group_call.png"));
}

TEST_F(ContactVCTest, EntriesOfTheWrongKindShowAsRowsWithoutValues) {
    // Entries of the wrong JSON type still make rows. A non-object becomes an empty row, a numeric
    // name shows as its text, a string userType "1" still reads as administrator, and a type of -1
    // falls back to 0.
    auto book = openPhoneBook(
        R"([1, null, {"name":5,"phone":null,"userType":"1","authority":"2","iconpath":99,"type":-1}])");
    ASSERT_EQ(book->table().numberOfRows(0), 3);
    EXPECT_EQ(row(*book, 0).nameLabel->text(), "");
    ContactCell& odd = row(*book, 2);
    EXPECT_EQ(odd.nameLabel->text(), "5");
    EXPECT_EQ(odd.roleLabel->text(), "管理员");
    EXPECT_EQ(odd.typeImage->frame().width, 30);
    EXPECT_TRUE(isBundleImage(odd.headImage->image(), "relationship_type_0@2x.png"));
    EXPECT_EQ(odd.contact().type, 0u);
    // Calling the null entry, which has no number, opens nothing.
    tapItem(*holdRow(*book, 1), "打电话");
    EXPECT_TRUE(opener().opened().empty());
}

TEST_F(ContactVCTest, AMemberEditsOnlyTheirOwnEntryAndMayOnlyCall) {
    // As a member, the bar has no add button. Only the row with the signed-in user's own number
    // can be edited, and every menu offers only calling.
    storeWatch("2");
    auto book = openPhoneBook(kThree);
    EXPECT_FALSE(barHasAddButton());
    EXPECT_FALSE(row(*book, 0).editBtn->isHidden()) << "the member's own number";
    EXPECT_TRUE(row(*book, 1).editBtn->isHidden());
    EXPECT_TRUE(row(*book, 2).editBtn->isHidden());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(titles(*holdRow(*book, i)), std::vector<std::string>{"打电话"}) << i;
}

// On a row without an edit button a name takes the line up to the row's end, not 120 points.
TEST_F(ContactVCTest, ANameTakesTheRoomOfAHiddenEditButton) {
    storeWatch("2");
    const std::string name = "一位名字特别长的家庭成员";
    auto book = openPhoneBook("[" + entry("2", name, "13900000000") + "]");
    ContactCell& cell = row(*book, 0);
    ASSERT_TRUE(cell.editBtn->isHidden());
    // The measured width of the whole name must fit in the label's frame, so it is not cut.
    EXPECT_LE(kit::Runtime::current().textMeasurer().sizeOf(name, cell.nameLabel->font()).width,
              cell.nameLabel->frame().width);
}

// Long names and numbers are cut before what follows them on their line: the administrator's role, or the
// edit button while it shows, and their glyphs meet neither.
TEST_F(ContactVCTest, LongNamesAndNumbersStopBeforeTheRoleAndTheEditButton) {
    const std::string longName = "一位名字特别长特别长的家庭成员";
    const std::string longNumber = "13800000000-0755-88886666";
    struct Case {
        const char* row;
        std::string usertype; // of the signed-in member
        std::string entry;
    };
    const Case cases[] = {
        {"the administrator's row", "1", entry("1", longName, "13800000000", 1, 2)},
        {"a row with the edit button, its number after the wide icon", "1",
         entry("2", longName, longNumber, 0, 2)},
        {"a row with the edit button, its number after the narrow icon", "1",
         entry("3", longName, longNumber)},
        {"the administrator's row seen by a member", "2", entry("4", longName + "一二三", longNumber, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        storeWatch(c.usertype);
        auto book = openPhoneBook("[" + c.entry + "]");
        ContactCell& cell = row(*book, 0);
        // Laid out first so that frames and glyph positions are final.
        window->layoutIfNeeded();
        const kit::Rect name = support::drawnGlyphs(*cell.nameLabel);
        const kit::Rect number = support::drawnGlyphs(*cell.phoneLabel);
        ASSERT_FALSE(name.isEmpty());
        ASSERT_FALSE(number.isEmpty());
        if (!cell.roleLabel->text().empty()) {
            // Only the administrator's row has role text, and the name's glyphs must end before it
            // begins.
            EXPECT_LT(name.maxX(), support::drawnGlyphs(*cell.roleLabel).minX());
        }
        if (!cell.editBtn->isHidden()) {
            // The button's bounds are converted into the cell's root view for the comparison with
            // the glyph rectangles.
            const kit::Rect button = cell.editBtn->convertRect(cell.editBtn->bounds(), cell.rootView());
            EXPECT_LT(name.maxX(), button.minX());
            EXPECT_LT(number.maxX(), button.minX());
        }
        // The number may reach the cell's right edge but never pass it.
        EXPECT_LE(number.maxX(), cell.convertRect(cell.bounds(), cell.rootView()).maxX());
        // Popped so the next case opens a fresh screen with its own usertype.
        nav->popViewController(false);
    }
}

TEST_F(ContactVCTest, TheAddMenuOpensBelowTenEntriesAndARefusalIsNoList) {
    struct Case {
        std::string reply;
        std::size_t rows;
        const char* listNotice;
        bool menuOpens;
    };
    // Nine entries are built first, and ten by appending one more before the closing bracket.
    std::string nine = "[", ten;
    for (int i = 0; i < 9; ++i)
        nine += (i ? "," : "") + entry(std::to_string(i), "成员", "1380000000" + std::to_string(i));
    ten = nine + "," + entry("9", "成员", "13800000009") + "]";
    nine += "]";
    // With ten entries, Add refuses with the ten-member notice. Nine entries, a refused list and
    // an empty list all let the menu open. A refused list shows the server's msg, and an empty one
    // shows "没有联系人".
    const Case cases[] = {
        {ten, 10, "", false},
        {nine, 9, "", true},
        {R"({"success":false,"msg":"没有权限"})", 0, "没有权限", true},
        {"[]", 0, "没有联系人", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.substr(0, 40));
        auto book = openPhoneBook(c.reply);
        EXPECT_EQ(static_cast<std::size_t>(book->table().numberOfRows(0)), c.rows);
        EXPECT_EQ(noticeOn(*book), c.listNotice);
        // Three seconds clear the list's notice before the add notice is read.
        advance(3);
        addButton()->tap();
        EXPECT_EQ(book->addMenu().isOpen(), c.menuOpens);
        EXPECT_EQ(noticeOn(*book), c.menuOpens ? "" : "一块手表可以与十位家庭成员绑定。");
        // The second tap closes the menu in every case.
        addButton()->tap();
        EXPECT_FALSE(book->addMenu().isOpen());
        advance(3);
        nav->popToRootViewController(false);
    }
}

TEST_F(ContactVCTest, EachDeleteRemovesTheEntryItWasSentFor) {
    server.reply(kDelete, ScriptedReply::json(R"({"success":true,"msg":"删除成功"})"));
    auto book = openPhoneBook(kThree);
    // Both deletes are sent before either reply. Each reply must remove the entry whose id it was
    // sent for, not whatever row has moved into that place.
    tapItem(*holdRow(*book, 0), "删除");
    tapItem(*holdRow(*book, 1), "删除");
    settle(3);
    std::multiset<std::string> sent;
    for (const auto& request : server.requestsFor(kDelete)) {
        ASSERT_EQ(request.form().size(), 1u);
        sent.insert(request.form().find("maillistid")->second);
    }
    EXPECT_EQ(sent, (std::multiset<std::string>{"1", "2"}));
    EXPECT_EQ(names(*book), std::vector<std::string>{"小红"});
    ASSERT_EQ(book->contacts().size(), 1u);

    // A refused delete keeps the row and shows the server's msg.
    server.reply(kDelete, ScriptedReply::json(R"({"success":false,"msg":"删除失败"})"));
    tapItem(*holdRow(*book, 0), "删除");
    settle(4);
    EXPECT_EQ(names(*book), std::vector<std::string>{"小红"});
    EXPECT_EQ(noticeOn(*book), "删除失败");
}

TEST_F(ContactVCTest, AHandOverMakesTheStoredWatchAnOrdinaryMembersEverywhere) {
    const kit::Json other{{"sn", "SN-2"}, {"watchid", "4"}, {"badynick", "小刚"}, {"usertype", "1"}};
    // A second bound watch, administered by the user, is stored as copy 1 with the watch count at
    // 2.
    FuncPublic::SaveDictionary(other, StoreKey::copyUserWatchs(1));
    FuncPublic::SaveDefaultInfo("2", StoreKey::kWatchCount);
    server.reply(kTransfer, ScriptedReply::json(R"({"success":false,"msg":"对方未绑定"})"));
    auto book = openPhoneBook(kThree);

    // The hand-over sends the signed-in user's number, the chosen entry's number and the watch id.
    // A refusal shows the msg and changes nothing stored.
    tapItem(*holdRow(*book, 1), "转让管理员");
    settle(2);
    EXPECT_EQ(server.lastRequest().action, kTransfer);
    EXPECT_EQ(server.lastRequest().form(),
              (std::multimap<std::string, std::string>{
                  {"phoneSource", "13800000000"}, {"phoneTo", "13900000000"}, {"watchid", "3"}}));
    EXPECT_EQ(noticeOn(*book), "对方未绑定");
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch)["usertype"], "1");

    advance(3);
    server.reply(kTransfer, ScriptedReply::json(R"({"success":true})"));
    // Counts writes to the user defaults file: the current watch and its copy must change in a
    // single write.
    support::FileWriteCounter preferences(kit::Runtime::current().userDefaults().path());
    tapItem(*holdRow(*book, 1), "转让管理员");
    settle(3);
    EXPECT_EQ(noticeOn(*book), "转让管理员成功");
    EXPECT_EQ(preferences.writes(), 1) << "the current watch and its copy go in one write";
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch)["usertype"], "2");
    // The rest of the current watch record, as the fixture stored it, survives the change of
    // usertype.
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch)["badynick"], "小明");
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(0))["usertype"], "2");
    // The other watch's copy is untouched.
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(1)), other);
    EXPECT_EQ(names(*book), (std::vector<std::string>{"爸爸", "妈妈", "小红"})) << "the list stays as it was";

    nav->popToRootViewController(false);
    // Reopened after the hand-over, the screen treats the user as a member: no add button, and
    // only calling.
    auto again = openPhoneBook(kThree);
    EXPECT_FALSE(barHasAddButton());
    EXPECT_EQ(titles(*holdRow(*again, 1)), std::vector<std::string>{"打电话"});
}

// The watch chooser copies the stored list of bound watches back: wherever the current watch stands in that
// list, its copy reads as an ordinary member's after a hand-over, and the other watches' copies stay.
TEST_F(ContactVCTest, AHandOverReachesTheCurrentWatchsCopyWhereverItStandsInTheList) {
    const kit::Json current = FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch);
    server.reply(kTransfer, ScriptedReply::json(R"({"success":true})"));
    constexpr int kWatches = 3;
    // For each position, the current watch's copy is stored there between two others with their
    // own ids. After a successful hand-over, only that copy's usertype becomes "2".
    for (int position = 0; position < kWatches; ++position) {
        SCOPED_TRACE("the current watch stored as copy " + std::to_string(position + 1) + " of 3");
        std::vector<kit::Json> stored;
        for (int i = 0; i < kWatches; ++i) {
            const std::string other = std::to_string(10 + i);
            stored.push_back(i == position
                                 ? current
                                 : kit::Json{{"sn", "SN-" + other}, {"watchid", other}, {"usertype", "1"}});
            FuncPublic::SaveDictionary(stored.back(), StoreKey::copyUserWatchs(i));
        }
        // The count is set so that all three copies are read.
        FuncPublic::SaveDefaultInfo(std::to_string(kWatches), StoreKey::kWatchCount);
        FuncPublic::SaveDictionary(current, StoreKey::kCurrentWatch);
        auto book = openPhoneBook(kThree);

        const std::size_t before = server.requestCount();
        tapItem(*holdRow(*book, 1), "转让管理员");
        settle(before + 1);
        EXPECT_EQ(noticeOn(*book), "转让管理员成功");
        EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch)["usertype"], "2");
        for (int i = 0; i < kWatches; ++i) {
            kit::Json expected = stored[static_cast<std::size_t>(i)];
            if (i == position)
                expected["usertype"] = "2";
            EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(i)), expected) << "copy " << i + 1;
        }
        nav->popToRootViewController(false);
        // Waits out the success notice before the next round.
        advance(3);
    }
}

// Hyphens and spaces are dropped, giving tel:13800000000. The second number holds other characters
// and dials nothing, so only one URL is opened.
TEST_F(ContactVCTest, CallingDialsOnlyTheDigitsOfTheEntrysNumber) {
    auto book =
        openPhoneBook("[" + entry("1", "爸爸", "138-0000 0000") + "," + entry("2", "坏", "12;rm -rf") + "]");
    tapItem(*holdRow(*book, 0), "打电话");
    tapItem(*holdRow(*book, 1), "打电话");
    EXPECT_EQ(opener().opened(), std::vector<std::string>{"tel:13800000000"});
}

TEST_F(ContactVCTest, AddingAndEditingOpenTheEditorWithTheEntry) {
    auto book = openPhoneBook(kThree);
    struct Case {
        std::function<void()> open;
        std::string maillistid;
        unsigned type;
        unsigned authority;
    };
    // Add menu item 0 opens a new entry with type 1 and authority 2, and item 1 one with type 2
    // and authority 1. The edit button opens row 1 with its id "2". Every editor gets watch id
    // "3".
    const Case cases[] = {
        {[&] {
             addButton()->tap();
             book->addMenu().selectItem(0);
         },
         "", 1, 2},
        {[&] {
             addButton()->tap();
             book->addMenu().selectItem(1);
         },
         "", 2, 1},
        {[&] { row(*book, 1).editBtn->tap(); }, "2", 1, 1},
    };
    for (const auto& c : cases) {
        c.open();
        advance(1);
        const auto editor = std::dynamic_pointer_cast<EditContactVC>(top());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->contact.maillistid, c.maillistid);
        EXPECT_EQ(editor->contact.type, c.type);
        EXPECT_EQ(editor->contact.authority, c.authority);
        EXPECT_EQ(editor->contact.watchid, "3");
        nav->popViewController(false);
        // Popped and settled at the current count, so the next case starts from the list with
        // nothing outstanding.
        settle(server.requestCount());
    }
}

} // namespace
