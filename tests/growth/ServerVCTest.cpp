/*
 * Checks the customer-service chat screen against a scripted server. A fixed-width text measurer
 * makes every glyph as wide and high as the font size, so bubble frames are exact sums. openChat
 * queues a history reply, shows the screen and waits for every request made so far to be answered;
 * send types into the field and presses return. The tests cover the history and save forms, the
 * order and side of rows, frame geometry from CellFrameModel, refused or malformed replies, pushes
 * while open, and keyboard movement.
 */
#include "growth/ServerVC.h"

#include "common/PushPayload.h"
#include "growth/MessageCell.h"
#include "kit/Button.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "kit/Keyboard.h"
#include "kit/NotificationCenter.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "support/ScreenServerTest.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using support::ScriptedReply;
using Form = std::multimap<std::string, std::string>;

// Taken from ServerVC so the scripted replies match the actions the screen posts.
constexpr const char* kHistory = ServerVC::kHistoryAction;
constexpr const char* kSave = ServerVC::kSaveAction;
constexpr double kScreenWidth = 320;

// Every character as wide and as high as the font size: "问问问" in 14 points is 42 × 14.
class ServerVCTest : public support::ScreenServerTest {
protected:
    ServerVCTest() {
        runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
        storeSignedIn({{{"sn", "SN-1"}}});
    }

    std::shared_ptr<ServerVC> openChat(const std::string& history) {
        server.reply(kHistory, ScriptedReply::json(history));
        chat = show(std::make_shared<ServerVC>());
        // Waits for as many replies as requests made so far, then runs pending tasks so the rows
        // are built.
        EXPECT_TRUE(waitForReplies(server.requestCount()));
        runPending();
        return chat;
    }

    void send(const std::string& text) {
        chat->textField().becomeFirstResponder();
        chat->textField().type(text);
        chat->textField().pressReturn();
        runPending();
    }

    // Message models in display order, read from the cell frame data rather than from cells.
    std::vector<MessageModel> rows() const {
        std::vector<MessageModel> result;
        for (const auto& frame : chat->cellFrameDatas())
            result.push_back(frame->message());
        return result;
    }

    std::shared_ptr<ServerVC> chat;
};

// The reply lists the answer first, but the last element becomes the top row. Type 1 and "2" are
// both accepted, as number and as string; type 2 rows are staff rows.
TEST_F(ServerVCTest, HistoryIsAskedWithTheMobileNumberAndShownNewestLastBySide) {
    openChat(R"([{"content":"已为您处理","createdatetime":"2026-12-01 10:05","type":"2"},
                {"content":"手表连不上","createdatetime":"2026-12-01 10:05","type":1}])");

    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, std::string("/vlo2/") + kHistory);
    EXPECT_EQ(request.form(), (Form{{"mobilenumber", "13800000000"}}));

    // The reply's last element is the top row: the user's question on the right, the answer below on the
    // left.
    const auto& frames = chat->cellFrameDatas();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->message().text, "手表连不上");
    EXPECT_FALSE(frames[0]->message().isStaff());
    // The own icon sits 50 points from the right edge, below the 40-point time line of the first
    // row.
    EXPECT_EQ(frames[0]->iconFrame(), (kit::Rect{kScreenWidth - 50, 40, 40, 40}));
    EXPECT_EQ(frames[1]->message().text, "已为您处理");
    EXPECT_TRUE(frames[1]->message().isStaff());
    // The same time text again: no time line, and the bubble starts at the top of its row.
    EXPECT_FALSE(frames[1]->message().showTime);
    // Five characters at 14 points plus 30 padding make a width of 100 and a height of 44. The
    // bubble starts at x 60, right of the 10 + 40 icon.
    EXPECT_EQ(frames[1]->textFrame(), (kit::Rect{60, 0, 5 * 14 + 30, 14 + 30}));
    EXPECT_EQ(frames[1]->iconFrame(), (kit::Rect{10, 0, 40, 40}));

    auto cell = std::dynamic_pointer_cast<MessageCell>(chat->chatView().cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textView->title(), "已为您处理");
    EXPECT_EQ(cell->textView->titleColor(), kit::Color::black());
}

// 15/14 scaling makes each of the ten glyphs 15 wide: 150 plus 30 padding is 180, placed at 320 -
// 60 - 180 = 80. Height is 40 (time line) + 14 + 30 + 10.
TEST_F(ServerVCTest, ATextOf150PointsMakesABubbleOf180EndingSixtyPointsFromTheRight) {
    // Ten characters of 15 points: exactly the wrapping width.
    runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>(15.0 / 14));
    CellFrameModel frame;
    frame.setMessage({std::string(10, 'a'), "10:00", MessageModel::kOwn});
    EXPECT_EQ(frame.timeFrame(), (kit::Rect{0, 0, kScreenWidth, 40}));
    const kit::Rect bubble = frame.textFrame();
    EXPECT_NEAR(bubble.x, kScreenWidth - 240, 1e-9);
    EXPECT_NEAR(bubble.width, 180, 1e-9);
    EXPECT_EQ(bubble.y, 40);
    EXPECT_EQ(frame.cellHeght(), 40 + 14 + 30 + 10);
}

TEST_F(ServerVCTest, SendingPostsTheExactFormAndAddsTheOwnBubble) {
    openChat("[]");
    server.reply(kSave, ScriptedReply::json(R"({"success":1})"));
    send("在吗");
    ASSERT_TRUE(waitForReplies(2));
    runPending();

    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, std::string("/vlo2/") + kSave);
    // backtype 4 and type 1 are sent with each message, along with the mobile number from the
    // stored sign-in.
    EXPECT_EQ(request.form(),
              (Form{{"backtype", "4"}, {"type", "1"}, {"content", "在吗"}, {"mobilenumber", "13800000000"}}));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].text, "在吗");
    EXPECT_FALSE(rows()[0].isStaff());
    EXPECT_EQ(chat->textField().text(), "");
    EXPECT_TRUE(noticeTexts(*chat->view()).empty());
}

// Holding the gate keeps the first save unanswered while the same text is typed again. The wait
// ensures both requests are sent and held before release, so both saves and both rows must appear.
TEST_F(ServerVCTest, TheSameTextTypedAgainBeforeTheReplyIsSentAgain) {
    openChat("[]");
    server.reply(kSave, ScriptedReply::json(R"({"success":1})"));
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    gate.setHolding(true);
    for (int typed = 0; typed < 2; ++typed) {
        support::tapThroughWindow(chat->textField());
        ASSERT_TRUE(chat->textField().isEditing());
        chat->textField().type("好");
        chat->textField().pressReturn();
        runPending();
    }
    ASSERT_TRUE(waitUntil([&] { return gate.heldCount() == runtime.http().pendingCount(); }));
    gate.setHolding(false);
    settleReplies();

    const auto saves = server.requestsFor(kSave);
    ASSERT_EQ(saves.size(), 2u);
    for (const auto& save : saves)
        EXPECT_EQ(save.form().find("content")->second, "好");
    EXPECT_EQ(rows().size(), 2u);
}

// An empty field disables the return key, and pressing return anyway sends nothing and adds no
// row.
TEST_F(ServerVCTest, AnEmptyFieldSendsNothing) {
    openChat("[]");
    chat->textField().becomeFirstResponder();
    EXPECT_FALSE(chat->textField().isReturnKeyEnabled());
    chat->textField().pressReturn();
    runPending();
    EXPECT_EQ(server.requestsFor(kSave).size(), 0u);
    EXPECT_TRUE(rows().empty());
}

// A refused save shows its msg but keeps the already added own bubble.
TEST_F(ServerVCTest, ARefusedSaveShowsItsMessageAndKeepsTheBubble) {
    openChat("[]");
    server.reply(kSave, ScriptedReply::json(R"({"success":0,"msg":"内容过长"})"));
    send("你好");
    ASSERT_TRUE(waitForReplies(2));
    runPending();
    EXPECT_EQ(noticeTexts(*chat->view()), (std::vector<std::string>{"内容过长"}));
    EXPECT_EQ(rows().size(), 1u);
}

// Each case opens with one old row, then reloads through viewWillAppear. A refusal shows its msg
// only if it has one. A non-array keeps the old rows, while an array replaces them using only its
// object items.
TEST_F(ServerVCTest, RepliesOfTheWrongShapeKeepTheRows) {
    const struct {
        const char* reply;
        std::vector<std::string> notices;
        std::vector<std::string> texts;
    } cases[] = {
        {R"({"success":false,"msg":"服务繁忙"})", {"服务繁忙"}, {"旧的"}},
        {R"({"success":false})", {}, {"旧的"}},
        {R"({"obj":[1,2]})", {}, {"旧的"}},
        // Items that are not objects are skipped; the others show.
        {R"([1,"text",null,[],{"content":"新的","createdatetime":"9:00","type":2}])", {}, {"新的"}},
    };
    for (const auto& c : cases) {
        openChat(R"([{"content":"旧的","createdatetime":"8:00","type":1}])");
        server.reply(kHistory, ScriptedReply::json(c.reply));
        chat->viewWillAppear(false);
        ASSERT_TRUE(waitForReplies(server.requestCount()));
        runPending();
        std::vector<std::string> texts;
        for (const auto& row : rows())
            texts.push_back(row.text);
        EXPECT_EQ(texts, c.texts) << c.reply;
        EXPECT_EQ(noticeTexts(*chat->view()), c.notices) << c.reply;
        nav->popToRootViewController(false);
        runPending();
    }
}

// With the stored user cleared, neither the history nor the message is requested, and no row is
// added.
TEST_F(ServerVCTest, WithoutAStoredUserNothingIsSent) {
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kUser);
    chat = show(std::make_shared<ServerVC>());
    send("在吗");
    runPending();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(rows().empty());
}

// While open, both flags read "Yes" and a pushed reply triggers a second history request. After
// the pop, the flag is "NO" and the same push sends nothing, so history stays at 2 requests.
TEST_F(ServerVCTest, AServiceReplyPushedWhileOpenReadsTheHistoryAgain) {
    openChat(R"([{"content":"问","createdatetime":"8:00","type":1}])");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FlagRecordtwo"), "Yes");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FlagRecordthree"), "Yes");
    server.reply(kHistory, ScriptedReply::json(R"([{"content":"答","createdatetime":"8:01","type":2},
                                                   {"content":"问","createdatetime":"8:00","type":1}])"));
    const kit::Json push = {{"extras", {{"type", "07"}, {"content", "答"}}}};
    runtime.notificationCenter().post(PushPayload::kNotificationName, push);
    ASSERT_TRUE(waitForReplies(2));
    runPending();
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1].text, "答");

    // Gone from the screen: the mark is "NO" and a reply is left to the home screen's banner.
    nav->popViewController(false);
    runPending();
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FlagRecordtwo"), "NO");
    runtime.notificationCenter().post(PushPayload::kNotificationName, push);
    runPending();
    EXPECT_EQ(server.requestsFor(kHistory).size(), 2u);
}

// Focusing the field raises the view by the keyboard height; endEdit returns it to the resting
// frame.
TEST_F(ServerVCTest, TheKeyboardMovesTheViewFromItsPlaceUnderTheBarAndBack) {
    openChat("[]");
    const kit::Rect resting = chat->view()->frame();
    chat->textField().becomeFirstResponder();
    runPending();
    EXPECT_EQ(chat->view()->frame(), resting.offsetBy(0, -kit::Keyboard::kHeight));
    chat->endEdit();
    runPending();
    EXPECT_EQ(chat->view()->frame(), resting);
}

// The stored "Answer" becomes a staff row straight away on the notification, with no request.
TEST_F(ServerVCTest, AddServiceAddsTheStoredAnswerAsAStaffBubble) {
    openChat("[]");
    FuncPublic::SaveDefaultInfo("请重启手表", "Answer");
    runtime.notificationCenter().post(ServerVC::kAddServiceNotification);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].text, "请重启手表");
    EXPECT_TRUE(rows()[0].isStaff());
}

} // namespace
