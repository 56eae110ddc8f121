/*
 * Checks the red-flower target board against a scripted server: each test queues replies for the
 * list and detail actions, shows the board, lets the replies settle, then reads the labels in the
 * ring view, the side buttons, popups, alerts and the forms the board sent. The fixture signs in
 * two watches and stores the second as current, so every request must carry SN-2 and that watch's
 * relationship. Replies are used in the order queued per action. Some tests hold replies at the
 * HTTP gate to decide which one arrives first.
 */
#include "growth/RedListVC.h"

#include "common/SGGatewayApi.h"
#include "growth/AddFlowerVC.h"
#include "growth/SetTargetVC.h"
#include "kit/HttpReplyGate.h"
#include "platform/AlertPresenter.h"
#include "platform/PopupPresenter.h"
#include "support/ScreenServerTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;
using Form = std::multimap<std::string, std::string>;

// Action names used both to script replies and to count the requests the board made.
constexpr const char* kList = "RedflowerAction_getRedflowerList.action";
constexpr const char* kDetail = "RedflowerAction_getRedflowerDetail.action";

// Splices id, targetCount and current into the JSON unquoted, so a caller can pass numbers, quoted
// strings or digits beyond 64 bits. A state of 1 marks a closed target (see the list and history
// tests); the default 0 is a running one.
std::string target(const std::string& id, const std::string& targetCount, const std::string& current,
                   int state = 0) {
    return R"({"redflowerid":)" + id + R"(,"targetcount":)" + targetCount + R"(,"currentcount":)" + current +
           R"(,"reward":"去公园","state":)" + std::to_string(state) + "}";
}

class RedListVCTest : public support::ScreenServerTest {
protected:
    // Two watches are stored and then the second is saved as current, so lists are asked for SN-2
    // and rewards carry its relationship.
    RedListVCTest() {
        storeSignedIn({{{"sn", "SN-1"}, {"badynick", "大宝"}, {"relationship", "妈妈"}},
                       {{"sn", "SN-2"}, {"badynick", "小宝"}, {"relationship", "爸爸"}}});
        // The second watch is current.
        FuncPublic::SaveDictionary({{"sn", "SN-2"}, {"badynick", "小宝"}, {"relationship", "爸爸"}},
                                   "userWatchs0");
    }

    // The board, its first list (and the history it asks for) handled.
    std::shared_ptr<RedListVC> openBoard(const std::string& list,
                                         const std::string& history = R"({"redflowerhistory":[]})") {
        // Both replies are queued before the board is shown, because it asks for the list on
        // appearing and then for the active target's history.
        server.reply(kList, ScriptedReply::json(list));
        server.reply(kDetail, ScriptedReply::json(history));
        board = show(std::make_shared<RedListVC>());
        settleReplies();
        return board;
    }

    std::string centreText() const { return labelText(1); }
    std::string countText() const { return labelText(0); }
    // Collects the labels inside the subview framed exactly {95, 125, 130, 130}, in subview order:
    // index 0 is the count and index 1 the centre text. at() throws when fewer labels exist, which
    // fails the test.
    std::string labelText(std::size_t index) const {
        std::vector<std::string> texts;
        for (const auto& subview : board->view()->subviews()) {
            if (subview->frame() == kit::Rect{95, 125, 130, 130}) {
                for (const auto& inside : subview->subviews())
                    if (auto label = std::dynamic_pointer_cast<kit::Label>(inside))
                        texts.push_back(label->text());
            }
        }
        return texts.at(index);
    }
    // Returns the first direct label whose top is y. "?" on no match makes a missing line fail the
    // comparison instead of crashing.
    std::string lineText(double y) const {
        for (const auto& subview : board->view()->subviews())
            if (auto label = std::dynamic_pointer_cast<kit::Label>(subview); label && label->frame().y == y)
                return label->text();
        return "?";
    }
    // Finds the button by its x position; an absent button counts as not shown.
    bool buttonShown(double x) const {
        for (const auto& subview : board->view()->subviews())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(subview);
                button && button->frame().x == x)
                return !button->isHidden();
        return false;
    }

    // Null when nothing is presented over the navigation view, so it doubles as an "is a popup
    // open" check.
    kit::ViewPtr popup() { return platform::PopupPresenter::shared().presented(*nav->view()); }

    std::shared_ptr<RedListVC> board;
};

// Traced cases: 1 of 3 gives 33% (the fraction is cut, not rounded) and a ring of 1/3. 12 of 10
// caps the count label at 10 and the percent at 100%, but the ring stays 1.2. A target of 0 gives
// 0% or 100% and never NaN. " 5 flowers" of 12 gives 41% from 5/12 = 0.4166.
TEST_F(RedListVCTest, RingAndLabelsFollowTheActiveTarget) {
    struct Case {
        std::string targetCount;
        std::string current;
        std::string count;
        std::string percent;
        double ring;
        bool buttons;
    };
    const Case cases[] = {
        {"10", "7", "7朵", "70%", 0.7, true},
        {"3", "1", "1朵", "33%", 1.0 / 3, true},
        {"10", "10", "10朵", "100%", 1, false},
        {"10", "12", "10朵", "100%", 1.2, false},
        {"0", "0", "0朵", "0%", 0, true},
        {"0", "3", "0朵", "100%", 1, false},
        {"10", "-2", "-2朵", "-20%", -0.2, true},
        {"12", R"(" 5 flowers")", " 5 flowers朵", "41%", 5.0 / 12, true},
        {"1", "92233720368547758", "1朵", "100%", 92233720368547758.0, false},
        // current × 100 overflows 64 bits.
        {"9223372036854775807", "92233720368547759", "92233720368547759朵", "1%", 0.01, true},
    };
    // Each case opens a fresh board with its own queued replies and pops it at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetCount + " / " + c.current);
        openBoard("[" + target("1", c.targetCount, c.current) + "]");
        EXPECT_EQ(countText(), c.count);
        EXPECT_EQ(centreText(), c.percent);
        // Checked separately because a zero target divides by zero, and NaN would also fail
        // EXPECT_NEAR with a less clear message.
        EXPECT_FALSE(std::isnan(board->ring()->progress()));
        // The tolerance scales with the expected value, so the 9.2e16 ring compares by relative
        // error and the 0 ring by 1e-6 absolute.
        EXPECT_NEAR(board->ring()->progress(), c.ring, std::abs(c.ring) * 1e-6 + 1e-6);
        // Both side buttons (x 12 and 272) are shown exactly while the target is not yet reached,
        // per the table's last column.
        EXPECT_EQ(buttonShown(12), c.buttons);
        EXPECT_EQ(buttonShown(272), c.buttons);
        // The expected target count is the JSON value re-dumped, so "10" and the 19-digit count
        // appear as the board prints numbers.
        EXPECT_EQ(lineText(12),
                  "达到目标" + kit::Json::parse(c.targetCount).dump() + "朵小红花后将奖励孩子:");
        EXPECT_EQ(lineText(45), "去公园");
        nav->popToRootViewController(false);
    }
}

// Target 5 is closed and 6 and 7 run. Only 7's history is requested, and the count label shows 7's
// current of 3. Both history entries become rows, including the one whose count is a string.
TEST_F(RedListVCTest, ListAndHistoryAreAskedForTheCurrentWatch) {
    openBoard(
        "[" + target("5", "10", "1", 1) + "," + target("6", "10", "2") + "," + target("7", "10", "3") + "]",
        R"({"redflowerhistory":[{"count":2,"reason":"扫地","createdatetime":"2026-12-01"},{"count":"-3"}]})");
    const auto lists = server.requestsFor(kList);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].form(), (Form{{"equipmentId", "SN-2"}}));
    const auto details = server.requestsFor(kDetail);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].form(), (Form{{"redflowerid", "7"}})) << "the last running target is active";
    EXPECT_EQ(board->historyRows().size(), 2u);
    EXPECT_EQ(countText(), "3朵");
}

TEST_F(RedListVCTest, RewardAndDeductionAreSentForTheActiveTargetByTheCurrentWatchsRelative) {
    openBoard("[" + target("7", "10", "3") + "]");
    struct Case {
        int count;
        std::string reason;
    };
    // The second reason holds & and =, which must arrive as one form value rather than split into
    // fields.
    for (const auto& [count, reason] : {Case{2, "宝贝真棒"}, Case{-4, "打人&骂人=错"}}) {
        board->PressConfirm(count, reason);
        settleReplies();
        const auto adds = server.requestsFor("RedflowerAction_addRedflowerCount.action");
        ASSERT_FALSE(adds.empty());
        // The operator is the relationship of the current (second) watch, not of the first stored
        // one.
        EXPECT_EQ(adds.back().form(), (Form{{"redflowerid", "7"},
                                            {"count", std::to_string(count)},
                                            {"reason", reason},
                                            {"operator", "爸爸"},
                                            {"state", "0"}}));
    }
    // One list on opening plus one after each of the two successful adds.
    EXPECT_EQ(server.requestsFor(kList).size(), 3u) << "each success asks for the list again";
}

// A refused add shows the server's msg as a notice and does not ask for the list again, so the
// request count stays at 1.
TEST_F(RedListVCTest, RefusedActionShowsTheMessageAndAsksForNothing) {
    openBoard("[" + target("7", "10", "3") + "]");
    server.reply("RedflowerAction_addRedflowerCount.action",
                 ScriptedReply::json(R"({"success":false,"msg":"操作失败"})"));
    board->PressConfirm(1, "x");
    settleReplies();
    EXPECT_EQ(noticeTexts(*board->view()), std::vector<std::string>{"操作失败"});
    EXPECT_EQ(server.requestsFor(kList).size(), 1u);
}

TEST_F(RedListVCTest, CentreSetsANewTargetOnlyOnceTheListHasArrived) {
    // The list never answers. Pressing the centre must not open the new-target popup, because a
    // running target may exist. The server is stopped since the request is still open.
    server.reply(kList, ScriptedReply::silence());
    board = show(std::make_shared<RedListVC>());
    board->PressCenter();
    EXPECT_FALSE(popup()) << "no list yet: a target may already run";
    nav->popToRootViewController(false);
    server.stop();
}

// A list that never came, or was refused, leaves a centre that asks again rather than doing nothing.
TEST_F(RedListVCTest, CentreAsksForTheListAgainAfterItFailedOrWasRefused) {
    // A refused list is followed by a centre press that asks again (2 requests) rather than
    // opening a popup.
    server.reply(kList, ScriptedReply::json(R"({"success":false,"msg":"请稍后再试"})"));
    board = show(std::make_shared<RedListVC>());
    settleReplies();
    board->PressCenter();
    settleReplies();
    EXPECT_FALSE(popup());
    EXPECT_EQ(server.requestsFor(kList).size(), 2u);

    // With a silent reply pending, a second press sends nothing. Advancing by the gateway timeout
    // ends that request, and the alert it leaves is confirmed. Only then does a press ask again (4
    // requests), and with an empty list the next press opens the popup.
    server.reply(kList, ScriptedReply::silence());
    board->PressCenter();
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor(kList).size() == 3u; }));
    board->PressCenter();
    EXPECT_EQ(server.requestsFor(kList).size(), 3u) << "not again while one may still answer";
    advance(SGGatewayApi::kTimeoutSeconds);
    platform::AlertPresenter::shared().pressButton("确定");
    server.reply(kList, ScriptedReply::json("[]"));
    board->PressCenter();
    settleReplies();
    EXPECT_EQ(server.requestsFor(kList).size(), 4u);
    board->PressCenter();
    EXPECT_TRUE(popup()) << "the list came: no target runs";
    server.stop();
}

// A reached target closed with {"success":"1"} is a success: the list is asked again.
TEST_F(RedListVCTest, SuccessAsTheTextOneClosesTheTarget) {
    // A reached target (10 of 10) makes the centre ask for confirmation. The close reply's success
    // is the string "1" and must count as success: no notice, and the list is requested a second
    // time.
    openBoard("[" + target("7", "10", "10") + "]");
    server.reply("RedflowerAction_updateRedflowerState.action",
                 ScriptedReply::json(R"({"success":"1","msg":"ok"})"));
    board->PressCenter();
    platform::AlertPresenter::shared().pressButton("确定");
    settleReplies();
    EXPECT_TRUE(noticeTexts(*board->view()).empty());
    EXPECT_EQ(server.requestsFor(kList).size(), 2u);
}

// An empty list leaves no active target, so the centre shows the prompt and a press opens the
// popup. advance(1) lets the board close it.
TEST_F(RedListVCTest, NewTargetFromTheCentrePopup) {
    openBoard("[]");
    EXPECT_EQ(centreText(), "点击设定目标");
    EXPECT_EQ(lineText(12), "您还没有给宝贝吧设定红花目标");
    board->PressCenter();
    ASSERT_TRUE(std::dynamic_pointer_cast<kit::View>(popup()));
    board->PressConfirmtwo(80, "去动物园&看=熊猫");
    advance(1);
    EXPECT_FALSE(popup()) << "closed by the board";
    settleReplies();
    const auto saves = server.requestsFor("RedflowerAction_save.action");
    ASSERT_EQ(saves.size(), 1u);
    // A new target is saved for the current watch with currentcount 0 and state 0. The reward
    // keeps & and = as one value.
    EXPECT_EQ(saves[0].form(), (Form{{"equipmentId", "SN-2"},
                                     {"targetcount", "80"},
                                     {"reward", "去动物园&看=熊猫"},
                                     {"currentcount", "0"},
                                     {"state", "0"}}));
}

// Cancelling the completion alert sends nothing. Only a confirmed second press sends the close,
// whose form carries just the target id.
TEST_F(RedListVCTest, ConfirmedCompletionClosesTheTarget) {
    openBoard("[" + target("7", "10", "10") + "]");
    board->PressCenter();
    auto& alerts = platform::AlertPresenter::shared();
    ASSERT_EQ(alerts.visible().size(), 1u);
    auto alert = std::dynamic_pointer_cast<platform::AlertView>(alerts.visible().front());
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "小宝经过努力，终于完成了预定目标，您是否已兑现允诺的奖励");
    alerts.pressButton("取消");
    runPending();
    EXPECT_TRUE(server.requestsFor("RedflowerAction_updateRedflowerState.action").empty());
    board->PressCenter();
    alerts.pressButton("确定");
    settleReplies();
    const auto closes = server.requestsFor("RedflowerAction_updateRedflowerState.action");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].form(), (Form{{"redflowerid", "7"}}));
}

// Cases traced: 0 of 10 opens no deduction popup, while 0 of 0 and -2 of 10 do. An open popup is
// cancelled and given a second to close before the next case.
TEST_F(RedListVCTest, DeductionPopupNeedsFlowersToTakeAway) {
    struct Case {
        std::string targetCount;
        std::string current;
        bool opens;
    };
    for (const auto& c : {Case{"10", "0", false}, Case{"0", "0", true}, Case{"10", "-2", true}}) {
        SCOPED_TRACE(c.targetCount + " / " + c.current);
        openBoard("[" + target("1", c.targetCount, c.current) + "]");
        board->PressEdit();
        EXPECT_EQ(popup() != nullptr, c.opens);
        if (popup())
            board->PressCacel();
        advance(1);
        nav->popToRootViewController(false);
    }
}

// Three list replies: 7 running, then 7 closed, then 7 closed plus 8 running. The first history (2
// rows) belongs to 7. After the add, no target is active and the rows are cleared. After the new
// target, 8 is active and shows its own empty history.
TEST_F(RedListVCTest, ANewTargetShowsNoHistoryOfTheClosedOne) {
    const std::string oldHistory = R"({"redflowerhistory":[{"count":1},{"count":2}]})";
    server.reply(kList, ScriptedReply::json("[" + target("7", "10", "3") + "]"));
    server.reply(kList, ScriptedReply::json("[" + target("7", "10", "3", 1) + "]"));
    server.reply(kList,
                 ScriptedReply::json("[" + target("7", "10", "3", 1) + "," + target("8", "5", "0") + "]"));
    server.reply(kDetail, ScriptedReply::json(oldHistory));
    server.reply(kDetail, ScriptedReply::json(R"({"redflowerhistory":[]})"));
    board = show(std::make_shared<RedListVC>());
    settleReplies();
    EXPECT_EQ(board->historyRows().size(), 2u);
    board->PressConfirm(1, "x"); // the list comes back with the target closed
    settleReplies();
    EXPECT_FALSE(board->activeTarget());
    EXPECT_TRUE(board->historyRows().empty());
    board->PressConfirmtwo(5, "y"); // a new target
    settleReplies();
    ASSERT_TRUE(board->activeTarget());
    EXPECT_TRUE(board->historyRows().empty());
}

// Replies are held at the gate so target 7's history can be let in only after target 8 became
// active. The board must drop it, because it answers an earlier detail request.
TEST_F(RedListVCTest, LateHistoryOfAnotherTargetIsDropped) {
    server.reply(kList, ScriptedReply::json("[" + target("7", "10", "3") + "]"));
    server.reply(kList,
                 ScriptedReply::json("[" + target("7", "10", "3", 1) + "," + target("8", "5", "0") + "]"));
    server.reply(kDetail, ScriptedReply::json(R"({"redflowerhistory":[{"count":1,"reason":"旧的"}]})"));
    server.reply(kDetail, ScriptedReply::json(R"({"redflowerhistory":[]})"));
    // Target 7's history waits at the gate while the replies that make target 8 active are let in.
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    gate.setHolding(true);
    board = show(std::make_shared<RedListVC>());
    // Waits until `held` replies wait at the gate, then lets the newest in.
    const auto letInNewestOf = [&](std::size_t held) {
        ASSERT_TRUE(waitUntil([&] { return gate.heldCount() == held; }));
        gate.deliverNewest();
    };
    // After the first list, 7's history is the only reply held. The add and then the second list
    // are each delivered as the newest of two, leaving 7's history oldest.
    letInNewestOf(1);                                              // the first list
    ASSERT_TRUE(waitUntil([&] { return gate.heldCount() == 1; })); // target 7's history
    board->PressConfirm(1, "x");
    letInNewestOf(2); // the count
    letInNewestOf(2); // the second list
    EXPECT_EQ(FuncPublic::IsNull(*board->activeTarget(), "redflowerid"), "8");
    // The oldest held reply is 7's stale history; delivering it must leave the rows empty.
    ASSERT_TRUE(gate.deliverOldest());
    EXPECT_TRUE(board->historyRows().empty()) << "target 7's history arrived after target 8 became active";
    gate.setHolding(false);
    settleReplies();
    // Two detail requests, for 7 and then 8. Releasing the gate delivers 8's empty history.
    ASSERT_EQ(server.requestsFor(kDetail).size(), 2u);
    EXPECT_TRUE(board->historyRows().empty());
}

// Each case follows a successful add with a list reply that is refused or malformed. Target 7, its
// single history row and the count 3 must all survive. Only the refusal's msg becomes a notice.
TEST_F(RedListVCTest, RepliesOfTheWrongShapeChangeNothing) {
    openBoard("[" + target("7", "10", "3") + "]", R"({"redflowerhistory":[{"count":4}]})");
    struct Case {
        const char* list;
        const char* history;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {R"({"success":false,"msg":"请重新登录"})", R"({"redflowerhistory":[]})", {"请重新登录"}},
        {R"([1, "two"])", R"({"redflowerhistory":[]})", {}},
        {"[" /* kept as the list */ "]", R"({"redflowerhistory":"none"})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        server.reply(kList, ScriptedReply::json(c.list));
        server.reply(kDetail, ScriptedReply::json(c.history));
        board->PressConfirm(1, "x");
        settleReplies();
        EXPECT_EQ(FuncPublic::IsNull(*board->activeTarget(), "redflowerid"), "7");
        EXPECT_EQ(board->historyRows().size(), 1u);
        EXPECT_EQ(countText(), "3朵");
    }
    EXPECT_EQ(noticeTexts(*board->view()), std::vector<std::string>{"请重新登录"});
    // A history that is not a list, for the active target: nothing changes either.
    server.reply(kList, ScriptedReply::json("[" + target("7", "10", "4") + "]"));
    board->PressConfirm(1, "x");
    settleReplies();
    EXPECT_EQ(countText(), "4朵");
    EXPECT_EQ(board->historyRows().size(), 1u);
}

} // namespace
