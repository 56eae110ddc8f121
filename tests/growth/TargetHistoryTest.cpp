/*
 * Checks the target list screen and the detail screen it pushes. The list asks for the current
 * watch's targets and shows reward, date and target count per row, accepting ids and counts as
 * numbers or strings and showing an empty text for null. Selecting a row pushes the detail, which
 * asks for that target's history and shows deductions in red. Coming back reloads the list, an
 * empty list collapses the table, and a refusal keeps the old rows.
 */
#include "growth/TargetDetailVC.h"
#include "growth/TargetListVC.h"
#include "kit/Label.h"
#include "kit/TableViewCell.h"
#include "support/ScreenServerTest.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;
using Form = std::multimap<std::string, std::string>;

class TargetHistoryTest : public support::ScreenServerTest {
protected:
    TargetHistoryTest() { storeSignedIn({{{"sn", "SN-2"}, {"badynick", "小宝"}}}); }

    // The texts and colours of a row's labels.
    static std::vector<std::string> rowTexts(kit::TableView& table, int row) {
        // Lays out first so the cell exists. A missing cell gives an empty vector, and labels
        // coloured rgb(255, 1, 1) get " (red)" appended.
        table.layoutIfNeeded();
        std::vector<std::string> texts;
        const auto cell = table.cellForRow({0, row});
        if (!cell)
            return texts;
        for (const auto& subview : cell->contentView().subviews())
            if (auto label = std::dynamic_pointer_cast<kit::Label>(subview))
                texts.push_back(label->text() +
                                (label->textColor() == kit::Color::rgb(255, 1, 1) ? " (red)" : ""));
        return texts;
    }
};

TEST_F(TargetHistoryTest, TargetsListedAndOpenedForTheirEntries) {
    server.reply(
        "RedflowerAction_getRedflowerList.action",
        ScriptedReply::json(
            R"([{"redflowerid":31,"targetcount":"20","reward":"去公园","createdatetime":"2026-11-01"},
                                         {"redflowerid":"32","targetcount":5,"reward":null}])"));
    auto list = show(std::make_shared<TargetListVC>());
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(server.lastRequest().form(), (Form{{"equipmentId", "SN-2"}}));
    // A list with rows gives the table the full 320 × 504 frame.
    EXPECT_EQ(list->listTable()->frame(), (kit::Rect{0, 0, 320, 504}));
    EXPECT_EQ(rowTexts(*list->listTable(), 0),
              (std::vector<std::string>{"奖励去公园", "2026-11-01", "积累20朵红花"}));
    // The null reward leaves only the prefix, the missing date an empty label, and the numeric
    // count 5 reads like the string "20".
    EXPECT_EQ(rowTexts(*list->listTable(), 1), (std::vector<std::string>{"奖励", "", "积累5朵红花"}));

    server.reply(
        "RedflowerAction_getRedflowerDetail.action",
        ScriptedReply::json(R"({"redflowerhistory":[{"count":2,"reason":"扫地","createdatetime":"t1"},
                                                             {"count":"-1","reason":null}]})"));
    list->listTable()->selectRow({0, 0});
    advance(1);
    auto detail = std::dynamic_pointer_cast<TargetDetailVC>(nav->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(waitForReplies(2));
    // The numeric id 31 is sent as the text "31".
    EXPECT_EQ(server.lastRequest().form(), (Form{{"redflowerid", "31"}}));
    EXPECT_EQ(rowTexts(*detail->listTable(), 0),
              (std::vector<std::string>{"扫地", "t1", "家人奖励了2朵红花"}));
    // A count of "-1" colours all three labels red and reads as a deduction of 1, and the null
    // reason shows empty.
    EXPECT_EQ(rowTexts(*detail->listTable(), 1),
              (std::vector<std::string>{" (red)", " (red)", "家人扣掉了1朵红花 (red)"}));
}

// Popping the detail triggers a third request. Its empty reply collapses the table to an empty
// rect instead of leaving the old row.
TEST_F(TargetHistoryTest, ComingBackReloadsAndAnEmptyListHidesTheOldRows) {
    server.reply("RedflowerAction_getRedflowerList.action",
                 ScriptedReply::json(R"([{"redflowerid":31,"targetcount":20}])"));
    server.reply("RedflowerAction_getRedflowerList.action", ScriptedReply::json("[]"));
    auto list = show(std::make_shared<TargetListVC>());
    ASSERT_TRUE(waitForReplies(1));
    list->listTable()->selectRow({0, 0});
    advance(1);
    ASSERT_TRUE(waitForReplies(2));
    nav->popViewController(false);
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(server.lastRequest().action, "RedflowerAction_getRedflowerList.action");
    EXPECT_EQ(list->listTable()->frame(), kit::Rect{});
}

// A second load is started by viewWillAppear and refused: the one row and the full frame stay, and
// the msg is shown.
TEST_F(TargetHistoryTest, ARefusalChangesNothing) {
    server.reply("RedflowerAction_getRedflowerList.action",
                 ScriptedReply::json(R"([{"redflowerid":31,"targetcount":20}])"));
    server.reply("RedflowerAction_getRedflowerList.action",
                 ScriptedReply::json(R"({"success":false,"msg":"请先登录"})"));
    auto list = show(std::make_shared<TargetListVC>());
    ASSERT_TRUE(waitForReplies(1));
    list->viewWillAppear(false);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(list->listTable()->frame(), (kit::Rect{0, 0, 320, 504}));
    EXPECT_EQ(noticeTexts(*list->view()), std::vector<std::string>{"请先登录"});
}

} // namespace
