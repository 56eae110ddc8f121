/*
 * Tests the family-number settings screen against a scripted server. Each test queues a reply per
 * action, opens the screen and settles the expected request count. It then inspects the table
 * rows, the pop-up card shown over the navigation view and the drop-down role list, finding each
 * by walking view trees. The helpers all read the `screen` pointer that openList sets, so openList
 * must run before row, chooseOnRow or any card helper. The tests cover how row contents are shown,
 * which roles stay free for adding and editing, checks before a save, the save, update and delete
 * payloads, and the member and admin split.
 */
#include "settings/FamliyNumberVC.h"

#include "SettingsScreenTest.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Renderer.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "platform/AlertPresenter.h"
#include "platform/DropDownList.h"
#include "platform/NoticeView.h"
#include "platform/PopupPresenter.h"
#include "settings/AddFamliyNumberVC.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using Form = std::multimap<std::string, std::string>;
using Texts = std::vector<std::string>;

// Builds the array the list action replies with, giving ids from 11 upward: list({"a","b"}) yields
// [{"settingid":11,"settingcontent":"a"},{"settingid":12,"settingcontent":"b"}]. The update and
// delete test relies on row 1 having id 12. Contents are pasted in unescaped, so they must hold no
// quote or backslash.
std::string list(const Texts& contents) {
    std::string reply = "[";
    for (std::size_t i = 0; i < contents.size(); ++i)
        reply += std::string(i ? "," : "") + R"({"settingid":)" + std::to_string(i + 11) +
                 R"(,"settingcontent":")" + contents[i] + R"("})";
    return reply + "]";
}

// Every view under `root` of the kind that passes the test, in drawing order.
template <class Kind>
std::vector<std::shared_ptr<Kind>> viewsOf(
    const kit::ViewPtr& root, const std::function<bool(Kind&)>& passes = [](Kind&) { return true; }) {
    std::vector<std::shared_ptr<Kind>> found;
    if (!root)
        return found;
    // The root is tested before its subviews and matches are gathered depth first, so front() is
    // the outermost, earliest match.
    if (auto view = std::dynamic_pointer_cast<Kind>(root); view && passes(*view))
        found.push_back(view);
    for (const auto& subview : root->subviews())
        for (auto& inner : viewsOf<Kind>(subview, passes))
            found.push_back(inner);
    return found;
}

class FamliyNumberVCTest : public support::SettingsScreenTest {
protected:
    std::shared_ptr<FamliyNumberVC> openList(const std::string& reply) {
        // The reply is queued before the screen opens so the list request it makes on appearing
        // finds it; settle is then given the count the server should reach after that one request.
        server.reply(FamliyNumberVC::kListAction, support::ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        screen = open<FamliyNumberVC>("FamliyNumberVC");
        settle(before + 1);
        return screen;
    }
    // What a row shows: its avatar's name ("" for none), role name and number.
    Texts row(int index) {
        const auto cell = screen->table().cellForRow({0, index});
        // The avatar is told apart from other images only by sitting left of x 50. A row with no
        // such view, or one with no image, reports "".
        const auto avatar =
            viewsOf<kit::ImageView>(cell, [](kit::ImageView& view) { return view.frame().x < 50; });
        const auto image = avatar.empty() ? nullptr : avatar.front()->image();
        Texts texts{image ? image->name() : ""};
        for (const auto& label : viewsOf<kit::Label>(cell))
            texts.push_back(label->text());
        return texts;
    }
    // Tests use this pointer's truthiness to mean "a card is showing".
    kit::ViewPtr card() { return platform::PopupPresenter::shared().presented(*nav->view()); }
    kit::Button& cardButton(const std::string& title) {
        const auto buttons =
            viewsOf<kit::Button>(card(), [&](kit::Button& button) { return button.title() == title; });
        if (buttons.empty())
            throw std::logic_error("no button " + title);
        return *buttons.front();
    }
    // The role button is recognised only by its y of 40 inside the card, so moving it in the
    // card's layout breaks every helper built on this.
    kit::Button& roleButton() {
        const auto buttons =
            viewsOf<kit::Button>(card(), [](kit::Button& button) { return button.frame().y == 40; });
        if (buttons.empty())
            throw std::logic_error("no role button");
        return *buttons.front();
    }
    kit::TextField& field() { return *viewsOf<kit::TextField>(card()).at(0); }
    // The roles the role list offers, opened and closed again.
    Texts offered() {
        // Opening must yield exactly one drop-down list. The second tap must remove it, so the
        // card is left as it was found for the checks that follow.
        roleButton().tap();
        const auto lists = viewsOf<platform::DropDownList>(nav->view());
        EXPECT_EQ(lists.size(), 1u);
        const Texts entries = lists.empty() ? Texts{} : lists.front()->entries();
        roleButton().tap();
        EXPECT_TRUE(viewsOf<platform::DropDownList>(nav->view()).empty()) << "a second tap closes the list";
        return entries;
    }
    void chooseOnRow(int index, const std::string& button) {
        // Selecting a row raises an action sheet; pressButton fails the test when no button has
        // that title, and runPending runs the work the press queued.
        screen->table().selectRow({0, index});
        ASSERT_TRUE(platform::AlertPresenter::shared().pressButton(button));
        runPending();
    }
    void dismissCard() {
        // The cancel title carries a space, and the clock is moved by the whole pop-up animation
        // so the card is gone before the next check.
        cardButton("取 消").tap();
        advance(platform::PopupPresenter::kAnimationDuration.count());
    }
    std::string validationNotice() {
        const auto notices = viewsOf<platform::NoticeView>(card());
        return notices.empty() ? "" : notices.front()->text();
    }

    std::shared_ptr<FamliyNumberVC> screen;
};

TEST_F(FamliyNumberVCTest, RowsShowWhatEachContentHolds) {
    // A content is a number, then "_" and a role digit. 1, 2 and 3 give the dad, mum and family
    // avatars and names, while 4 or no suffix shows neither. "13500135000_ 2x" still reads as role
    // 2. The twelve-character Chinese number is cut to eleven characters, not bytes.
    openList(list({"13800138000_1", "13900139000_2", "13700137000_3", "13600136000_4", "1380013", "",
                   "13500135000_ 2x", "中文号码中文号码中文号码_1"}));
    // The list request carries only the current watch's equipment id, which the fixture stores as
    // SN-1.
    EXPECT_EQ(server.lastRequest().form(), (Form{{"equipmentId", "SN-1"}}));
    ASSERT_EQ(screen->table().numberOfRows(0), 8);
    const std::vector<Texts> rows{
        {"avatar_dad", "13800138000", "爸爸"},
        {"avatar_mam", "13900139000", "妈妈"},
        {"avatar_uncle", "13700137000", "家人"},
        {"", "13600136000", ""},
        {"", "1380013", ""},
        {"", "", ""},
        {"avatar_mam", "13500135000", "妈妈"},
        {"", "中文号码中文号码中文号", ""},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(row(i), rows[static_cast<std::size_t>(i)]) << i;
}

TEST_F(FamliyNumberVCTest, AReplyThatIsNoListKeepsTheRowsAndAnEmptyListEmptiesThem) {
    // A reply that is an object and not an array keeps the earlier row, shows its msg as a notice
    // and leaves role 1 marked taken. An empty array clears the rows and both taken flags.
    openList(list({"13800138000_1"}));
    server.reply(FamliyNumberVC::kListAction,
                 support::ScriptedReply::json(R"({"success":false,"msg":"稍后再试"})"));
    screen->viewWillAppear(false);
    // Settle counts are cumulative: the first list is request 1 and each reappearance adds one.
    settle(2);
    EXPECT_EQ(screen->datasource().size(), 1u);
    EXPECT_EQ(noticeOn(*screen), "稍后再试");
    EXPECT_TRUE(screen->takenRoles()[0]);

    server.reply(FamliyNumberVC::kListAction, support::ScriptedReply::json("[]"));
    screen->viewWillAppear(false);
    settle(3);
    EXPECT_EQ(screen->table().numberOfRows(0), 0);
    EXPECT_EQ(screen->takenRoles(), (AddFamliyNumberVC::TakenRoles{false, false}));
}

// The roles free follow every listed number, also those out of sight.
TEST_F(FamliyNumberVCTest, TheAddPopUpOffersTheRolesTheListLeavesFree) {
    struct Case {
        Texts listed;
        std::string first;
        Texts offered;
    };
    // Twelve family rows push the mum row to thirteenth place, past what the table shows at once.
    Texts manyThenMum(12, "13700137000_3");
    manyThenMum.push_back("13900139000_2");
    for (const Case& c : std::vector<Case>{
             {{}, "爸爸", {"爸爸", "妈妈", "家人"}},
             {{"13800138000_1"}, "妈妈", {"妈妈", "家人"}},
             {{"13900139000_2"}, "爸爸", {"爸爸", "家人"}},
             {{"13800138000_1", "13900139000_2"}, "家人", {"家人"}},
             {manyThenMum, "爸爸", {"爸爸", "家人"}},
         }) {
        SCOPED_TRACE(c.listed.size());
        openList(list(c.listed));
        // PressAdd is handed a throwaway control as its sender.
        screen->PressAdd(*std::make_shared<kit::Control>());
        ASSERT_TRUE(card());
        EXPECT_TRUE(
            viewsOf<kit::Label>(card(), [](kit::Label& label) { return label.text() == "添加"; }).size());
        EXPECT_EQ(roleButton().title(), c.first);
        EXPECT_EQ(offered(), c.offered);
        EXPECT_EQ(field().keyboardType(), kit::KeyboardType::NumberPad);
        EXPECT_EQ(field().placeholder(), "输入亲情号");
        dismissCard();
        EXPECT_FALSE(card());
        // Popping to the root lets the next openList push a fresh screen with a fresh card.
        nav->popToRootViewController(false);
    }
}

TEST_F(FamliyNumberVCTest, AddingSendsTheNumberWithThePickedRole) {
    openList(list({"13800138000_1"}));
    screen->PressAdd(*std::make_shared<kit::Control>());
    roleButton().tap();
    // With dad taken the list offers only mum and family, so entry 0 is mum.
    viewsOf<platform::DropDownList>(nav->view()).at(0)->pick(0);
    EXPECT_EQ(roleButton().title(), "妈妈");
    EXPECT_TRUE(viewsOf<platform::DropDownList>(nav->view()).empty());

    // Empty input and numbers of 10 or 12 digits are refused on the card with a notice. advance(1)
    // lets each notice go before the next try.
    for (const auto& [typed, notice] : std::vector<std::pair<std::string, std::string>>{
             {"", "手机号码不能为空"}, {"1390013900", "手机格式不对"}, {"139001390001", "手机格式不对"}}) {
        field().setText(typed);
        cardButton("确 定").tap();
        EXPECT_EQ(validationNotice(), notice) << typed;
        advance(1);
    }
    // Only the opening list request has been made, so no refused number reached the server.
    EXPECT_EQ(server.requestCount(), 1u) << "nothing sent";
    EXPECT_TRUE(card());

    field().setText("13900139000");
    server.reply(FamliyNumberVC::kSaveAction,
                 support::ScriptedReply::json(R"({"success":1,"msg":"添加成功"})"));
    server.reply(FamliyNumberVC::kListAction,
                 support::ScriptedReply::json(list({"13800138000_1", "13900139000_2"})));
    // The button is held by reference so both taps hit the same control; only one save may be sent
    // for them.
    kit::Button& confirm = cardButton("确 定");
    confirm.tap();
    confirm.tap();
    // Request 2 is the save and request 3 the list asked again after it succeeds.
    settle(2);
    settle(3);
    const auto saves = server.requestsFor(FamliyNumberVC::kSaveAction);
    ASSERT_EQ(saves.size(), 1u) << "one request per press";
    // The content joins the typed number with the picked role's digit: mum gives "13900139000_2".
    // The user number comes from the fixture's stored login.
    EXPECT_EQ(saves.front().form(), (Form{{"equipmentId", "SN-1"},
                                          {"settingcontent", "13900139000_2"},
                                          {"settingtype", "2"},
                                          {"usernumber", "13800000000"}}));
    EXPECT_EQ(noticeOn(*screen), "添加成功");
    EXPECT_EQ(screen->table().numberOfRows(0), 2) << "the list is asked again";
    advance(1);
    // After a success the card closes once the clock moves on.
    EXPECT_FALSE(card());
}

// The card clips to its rounded corners; the role list drops below it whole, and takes the touches there.
TEST_F(FamliyNumberVCTest, TheRoleListIsDrawnWholeBelowTheCard) {
    openList("[]");
    screen->PressAdd(*std::make_shared<kit::Control>());
    const kit::Rect cardFrame = card()->frame();
    roleButton().tap();
    const auto list = viewsOf<platform::DropDownList>(nav->view()).at(0);
    // The third role's row reaches below the card.
    const double thirdRowTop = cardFrame.y + 82 + 2 * platform::DropDownList::kRowHeight;
    const double belowCard = cardFrame.maxY() + 9;
    ASSERT_LT(belowCard, thirdRowTop + platform::DropDownList::kRowHeight);
    EXPECT_EQ(list->frame().height, 3 * platform::DropDownList::kRowHeight) << "as tall as its roles";
    const kit::ImagePtr drawn = kit::Renderer().render(*window);
    const kit::Rect thirdRow{cardFrame.x, thirdRowTop + 5, cardFrame.width, 30};
    EXPECT_GT(support::inkPixels(*drawn, thirdRow, kit::Color::white()), 0) << "its text is drawn";
    // A point just below the card must be drawn in the list's white, not the dimmed overlay, so
    // the list is not clipped by the card's corners.
    EXPECT_TRUE(support::near(support::colorAt(*drawn, {cardFrame.x + 10, belowCard}), kit::Color::white()))
        << "on the list's face, not the dimmed overlay";
    kit::View* hit = window->hitTest({cardFrame.midX(), belowCard});
    // hitTest may return a view inside the list, such as a cell, so the walk climbs superviews
    // until it meets the list or runs out.
    while (hit && hit != list.get())
        hit = hit->superview();
    EXPECT_EQ(hit, list.get());
    list->table().selectRow({0, 2});
    EXPECT_EQ(roleButton().title(), "家人");

    roleButton().tap();
    cardButton("取 消").tap();
    EXPECT_TRUE(viewsOf<platform::DropDownList>(nav->view()).empty()) << "the list leaves with the card";
}

TEST_F(FamliyNumberVCTest, AConfirmWhileASaveIsPendingLeavesThePopUpOpen) {
    // PressKeep starts a save whose reply is still queued. The card's confirm is ignored while it
    // is pending, so exactly one save is sent.
    openList("[]");
    server.reply(FamliyNumberVC::kSaveAction, support::ScriptedReply::json(R"({"success":0,"msg":"已满"})"));
    screen->PressKeep("13800138000_1");
    screen->PressAdd(*std::make_shared<kit::Control>());
    field().setText("13900139000");
    cardButton("确 定").tap();
    EXPECT_TRUE(card()) << "ignored while the first save is pending";
    settle(2);
    EXPECT_EQ(server.requestsFor(FamliyNumberVC::kSaveAction).size(), 1u);
    EXPECT_EQ(noticeOn(*screen), "已满");
    // Request 1 is the list and 2 the refused save; a refusal asks for no new list.
    EXPECT_EQ(server.requestCount(), 2u) << "a refusal asks for no list";

    cardButton("确 定").tap();
    settle(3);
    // With the list empty the card's first free role is dad, so the retried number is sent with
    // "_1".
    EXPECT_EQ(server.lastRequest().form().find("settingcontent")->second, "13900139000_1");
}

TEST_F(FamliyNumberVCTest, EditingOffersTheRowsOwnRoleAndTheFreeParentRole) {
    struct Case {
        Texts listed;
        int row;
        std::string shown;
        Texts offered;
    };
    // When editing, the list offers the row's own role, a parent role no other row holds, and
    // family always. A row with role 4 shows no role and offers family only.
    for (const Case& c : std::vector<Case>{
             {{"13800138000_1"}, 0, "爸爸", {"爸爸", "妈妈", "家人"}},
             {{"13800138000_1", "13900139000_2"}, 0, "爸爸", {"爸爸", "家人"}},
             {{"13800138000_1", "13900139000_2"}, 1, "妈妈", {"妈妈", "家人"}},
             {{"13900139000_2"}, 0, "妈妈", {"爸爸", "妈妈", "家人"}},
             {{"13800138000_1", "13700137000_3"}, 1, "家人", {"家人"}},
             {{"13600136000_4"}, 0, "", {"家人"}},
         }) {
        SCOPED_TRACE(c.shown + std::to_string(c.listed.size()));
        openList(list(c.listed));
        chooseOnRow(c.row, "编辑");
        ASSERT_TRUE(card());
        EXPECT_EQ(roleButton().title(), c.shown);
        EXPECT_EQ(roleButton().contentHorizontalAlignment(), kit::ContentHorizontalAlignment::Left);
        // The field starts with the row's first eleven characters, its number without the role
        // suffix.
        EXPECT_EQ(field().text(), c.listed[static_cast<std::size_t>(c.row)].substr(0, 11));
        EXPECT_EQ(field().keyboardType(), kit::KeyboardType::NumberPad);
        EXPECT_EQ(offered(), c.offered);
        dismissCard();
        nav->popToRootViewController(false);
    }
}

TEST_F(FamliyNumberVCTest, ChangesAndDeletesGoByTheTappedRecordsId) {
    openList(list({"13800138000_1", "13900139000_2"}));
    chooseOnRow(1, "编辑");
    field().setText("13700137000");
    // An update goes by the tapped row's id (row 1, id 12) and keeps that row's role digit 2 with
    // the new number; the list is then asked again.
    server.reply(FamliyNumberVC::kUpdateAction,
                 support::ScriptedReply::json(R"({"success":1,"msg":"修改成功"})"));
    cardButton("确 定").tap();
    settle(2);
    settle(3);
    EXPECT_EQ(server.requestsFor(FamliyNumberVC::kUpdateAction).at(0).form(),
              (Form{{"settingid", "12"}, {"settingcontent", "13700137000_2"}}));
    EXPECT_EQ(server.lastRequest().action, FamliyNumberVC::kListAction);
    advance(3);

    server.reply(FamliyNumberVC::kListAction, support::ScriptedReply::json("[]"));
    // A delete sends the row's id under the key "id" and is followed by a list request. Request 4
    // is the delete and 5 the list, whose empty reply leaves no rows.
    chooseOnRow(0, "删除");
    settle(4);
    settle(5);
    EXPECT_EQ(server.requestsFor(FamliyNumberVC::kDeleteAction).at(0).form(), (Form{{"id", "11"}}));
    EXPECT_EQ(screen->table().numberOfRows(0), 0) << "the last number deleted";
    EXPECT_FALSE(card());
}

TEST_F(FamliyNumberVCTest, MembersSeeTheNumbersButChangeNothing) {
    // A stored watch of "2" makes the user a member: the nav bar has no button right of x 200 and
    // tapping a row raises no sheet. A watch of "1" brings back both.
    storeWatch("2");
    openList(list({"13800138000_1"}));
    const auto container = nav->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag);
    EXPECT_TRUE(
        viewsOf<kit::Button>(container, [](kit::Button& button) { return button.frame().x > 200; }).empty())
        << "no add button";
    screen->table().selectRow({0, 0});
    EXPECT_FALSE(platform::AlertPresenter::shared().topmost());

    storeWatch("1");
    nav->popToRootViewController(false);
    openList(list({"13800138000_1"}));
    EXPECT_FALSE(
        viewsOf<kit::Button>(container, [](kit::Button& button) { return button.frame().x > 200; }).empty());
    screen->table().selectRow({0, 0});
    const auto sheet = platform::AlertPresenter::shared().topmost();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitles(), (Texts{"编辑", "删除", "取消"}));
}

} // namespace
