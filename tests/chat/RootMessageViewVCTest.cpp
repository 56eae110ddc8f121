/*
 * Tests for RootMessageViewVC on the HomeScreenTest fixture, which signs users in, stores history,
 * launches the screen and scripts a local HTTP server. The screen's route depends on sign-in state
 * and the current watch. The chat loads history in pages of five, and the list follows whatever
 * changes the current watch. The tests also cover typed texts and their exact upload form, failure
 * toasts, pushed messages, a locked or unwritable database, dialling and the remote-listening
 * command.
 */
#include "chat/RootMessageViewVC.h"

#include "chat/HomeScreenTest.h"
#include "kit/HttpClient.h"
#include "kit/HttpReplyGate.h"
#include "support/WindowFinger.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fstream>
#include <set>

namespace {

using RootMessageViewVCTest = chattest::HomeScreenTest;
using Json = kit::Json;

// With no one signed in, only the phone-verification screen is routed, and its viewDidLoad is the
// first thing logged.
TEST_F(RootMessageViewVCTest, NobodySignedInLeadsToTheWelcomeScreenWithoutBottomBar) {
    expectRoute({"Root", "VerifyMobileVC"}, false);
    EXPECT_EQ(log->entries().at(0), "VerifyMobileVC.viewDidLoad");
}

// A user with no bound watch is sent to the add-watch screen before any chat is built.
TEST_F(RootMessageViewVCTest, NoCurrentWatchLeadsToTheAddWatchScreen) {
    signIn({});
    expectRoute({"Root", "AddWatchVC"}, false);
}

// The chat opens in voice mode: the talk button is visible and the text field is hidden.
TEST_F(RootMessageViewVCTest, ASignedInUserWithAWatchSeesTheChatInVoiceMode) {
    signIn({"SN1"});
    expectRoute({"Root"}, true);
    auto& screen = dynamic_cast<RootMessageViewVC&>(*delegate->root);
    EXPECT_FALSE(screen.talkBtn()->isHidden());
    EXPECT_TRUE(screen.wordTxt()->isHidden());
    for (int tag :
         {RootMessageViewVC::kChatViewTag, RootMessageViewVC::kTalkBtnTag, RootMessageViewVC::kWordTxtTag,
          RootMessageViewVC::kCallBtnTag, RootMessageViewVC::kMoreBtnTag})
        EXPECT_TRUE(screen.view()->viewWithTag(tag)) << tag;
    // The tab screens are made once, position first.
    ASSERT_EQ(FuncPublic::NavigationArray().size(), 2u);
    EXPECT_EQ(FuncPublic::NavigationArray()[0].ClassName, "Location2VC");

    // Tapping the call-tagged button switches to text mode, swapping which of the two input views
    // is hidden.
    dynamic_cast<kit::Button&>(*screen.view()->viewWithTag(RootMessageViewVC::kCallBtnTag)).tap();
    EXPECT_TRUE(screen.talkBtn()->isHidden());
    EXPECT_FALSE(screen.wordTxt()->isHidden());
}

// With two watches the title carries the first serial followed by the ▼ chooser mark.
TEST_F(RootMessageViewVCTest, TheTitleOffersTheChooserUnlessExactlyOneWatchIsBound) {
    signIn({"SN1", "SN2"});
    auto screen = launch();
    auto title =
        screen->navigationController()->navigationBar()->viewWithTag(UINavigationBarCategory::kTitleTag);
    ASSERT_TRUE(title);
    EXPECT_EQ(dynamic_cast<kit::Label&>(*title).text(), "宝宝SN1▼");
}

// Twelve stored rows: launch shows the newest five (8 to 12), the first pull adds 3 to 7 for ten
// rows, and the second pull adds only 1 and 2. The header then hides and stops refreshing, because
// nothing older remains.
TEST_F(RootMessageViewVCTest, PagesOfFiveThenPullsUntilTheHistoryIsShown) {
    signIn({"SN1"});
    storeHistory("SN1", 12);
    auto screen = launch();
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{"SN1-8", "SN1-9", "SN1-10", "SN1-11", "SN1-12"}));
    EXPECT_FALSE(header(*screen)->isHidden());
    pull(*screen);
    EXPECT_EQ(screen->messageDatas().size(), 10u);
    EXPECT_EQ(screen->messageDatas().front()->messageTxt, "SN1-3");
    EXPECT_FALSE(header(*screen)->isHidden());
    pull(*screen);
    EXPECT_EQ(screen->messageDatas().size(), 12u);
    EXPECT_EQ(screen->messageDatas().front()->messageTxt, "SN1-1");
    EXPECT_TRUE(header(*screen)->isHidden());
    EXPECT_FALSE(header(*screen)->isRefreshing());
}

// Ten rows: launch shows 6 to 10 and one pull loads 1 to 5. The header hides after that pull even
// though it returned a full page, so it does not wait for an empty page.
TEST_F(RootMessageViewVCTest, AHistoryOfTwoFullPagesShowsItsOldestMessageAfterOnePull) {
    signIn({"SN1"});
    storeHistory("SN1", 10);
    auto screen = launch();
    EXPECT_FALSE(header(*screen)->isHidden());
    pull(*screen);
    EXPECT_EQ(screen->messageDatas().size(), 10u);
    EXPECT_EQ(screen->messageDatas().front()->messageTxt, "SN1-1");
    EXPECT_TRUE(header(*screen)->isHidden());
}

// After launch shows 8 to 12, the two sent rows a and b are also among the newest. The pull
// therefore skips seven newest rows and loads the five before them, 3 to 7.
TEST_F(RootMessageViewVCTest, SentMessagesCountAsNewestRowsForTheNextPull) {
    signIn({"SN1"});
    storeHistory("SN1", 12);
    auto screen = launch();
    typeAndReturn(*screen, "a");
    typeAndReturn(*screen, "b");
    pull(*screen);
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{"SN1-3", "SN1-4", "SN1-5", "SN1-6", "SN1-7", "SN1-8",
                                                        "SN1-9", "SN1-10", "SN1-11", "SN1-12", "a", "b"}));
}

TEST_F(RootMessageViewVCTest, TheChatFollowsTheCurrentWatchWhateverChangesIt) {
    signIn({"SN1", "SN2"});
    storeHistory("SN1", 2);
    storeHistory("SN2", 1);
    auto screen = launch();
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{"SN1-1", "SN1-2"}));
    // Each pass makes the other watch current and then posts one notification. The reloaded chat
    // must start with a row of the new current watch, whichever notification announced the change.
    for (const char* notification : {"SetService", "GotoRoot"}) {
        makeCurrent(FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "sn") == "SN1"
                        ? "SN2"
                        : "SN1");
        kit::Runtime::current().notificationCenter().post(notification);
        const std::string serial =
            FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "sn");
        ASSERT_FALSE(screen->messageDatas().empty()) << notification;
        EXPECT_EQ(screen->messageDatas().front()->equipmentId, serial) << notification;
    }
    // Signing out empties the chat.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kCurrentWatch);
    kit::Runtime::current().notificationCenter().post("GotoRoot");
    EXPECT_TRUE(screen->messageDatas().empty());
}

// The gaps are 600, 6000 and 6001 seconds. Only the first row and the 6001-second gap get a label,
// so exactly 6000 is not enough. The gaps are measured from the previous row, not the last label:
// 7600 is 6600 after the label at 1000 yet has none.
TEST_F(RootMessageViewVCTest, TimeLabelsSeparateRowsMoreThan6000SecondsApart) {
    signIn({"SN1"});
    MessageDao dao;
    for (std::int64_t time : {1000, 1600, 7600, 13601}) {
        Message message;
        message.direct = Message::kSentText;
        message.equipmentId = "SN1";
        message.sendTime = time;
        dao.createMessage(message);
    }
    auto screen = launch();
    std::vector<bool> shown;
    for (const auto& message : screen->messageDatas())
        shown.push_back(message->showTime.has_value());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));
}

TEST_F(RootMessageViewVCTest, ATypedTextIsStoredShownAndSentInItsExactWireForm) {
    signIn({"SN1"});
    auto screen = launch();
    // The empty text is neither shown nor sent, while a single space is both, so input is not
    // trimmed.
    typeAndReturn(*screen, "");
    typeAndReturn(*screen, " ");
    typeAndReturn(*screen, "你好 & =");
    // Only two uploads are awaited, matching the two non-empty texts.
    ASSERT_TRUE(server.waitForRequests(2));
    // The two uploads run side by side and may arrive in either order.
    std::set<std::string> bodies;
    for (const auto& request : server.requestsFor("MessagesAction_addWritingMessage.action")) {
        EXPECT_EQ(request.method, "POST");
        bodies.insert(request.body);
    }
    // The body is form-encoded: the space becomes %20 rather than +, and & and = inside the text
    // are escaped so they cannot split fields; the text's UTF-8 bytes are percent-encoded.
    EXPECT_EQ(bodies,
              (std::set<std::string>{"equipmentId=SN1&message=%20&sendid=7",
                                     "equipmentId=SN1&message=%E4%BD%A0%E5%A5%BD%20%26%20%3D&sendid=7"}));
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{" ", "你好 & ="}));
    // After each return the text field is cleared.
    EXPECT_EQ(screen->wordTxt()->text(), "");
    EXPECT_EQ(screen->nums(), 7u);

    MessageDao dao;
    // Rows come back oldest first, so index 1 is the second non-empty text, and its sendTime
    // equals the last row on screen.
    const auto stored = dao.getMessageCountBySn("SN1", 0);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].direct, Message::kSentText);
    EXPECT_EQ(stored[1].from, "妈妈");
    EXPECT_EQ(stored[1].userid, "7");
    EXPECT_EQ(stored[1].iconUrl, "0");
    EXPECT_EQ(stored[1].sendTime, screen->messageDatas().back()->sendTime);
    EXPECT_GT(stored[1].msgid, 0);
}

// Three failures, a reply with success false, a connection closed without an answer, and a stopped
// server, each give the same toast, and every failed text stays in the chat.
TEST_F(RootMessageViewVCTest, ARefusedOrLostTextIsReportedAndStaysInTheChat) {
    signIn({"SN1"});
    auto screen = launch();
    server.reply("MessagesAction_addWritingMessage.action",
                 support::ScriptedReply::json(R"({"success":false})"));
    typeAndReturn(*screen, "refused");
    ASSERT_TRUE(waitUntil([&] { return !topToast(*screen).empty(); }));
    EXPECT_EQ(topToast(*screen), "您发送的消息失败");
    // Time is moved on between cases, so each wait for a toast is met by the new failure rather
    // than the one before.
    advance(4);

    // The server read the text and closed its kept-alive connection without a word: it went once.
    keepAConnectionAlive();
    // Dropping this kept-alive connection must not make the client resend, which the request count
    // of two below checks.
    server.reply("MessagesAction_addWritingMessage.action", support::ScriptedReply::droppedConnection());
    typeAndReturn(*screen, "closed");
    ASSERT_TRUE(waitUntil([&] { return !topToast(*screen).empty(); }));
    EXPECT_EQ(topToast(*screen), "您发送的消息失败");
    const auto sent = server.requestsFor("MessagesAction_addWritingMessage.action");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_GT(sent.back().connectionUse, 1u) << "on a kept-alive connection";
    advance(4);

    server.stop();
    typeAndReturn(*screen, "lost");
    ASSERT_TRUE(waitUntil([&] { return !topToast(*screen).empty(); }));
    EXPECT_EQ(topToast(*screen), "您发送的消息失败");
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{"refused", "closed", "lost"}));
}

// Type 14 is a text push and type 13 a voice push. Fields may come as numbers or strings, as
// senderid 99 and "99" show.
TEST_F(RootMessageViewVCTest, PushedMessagesAreStoredAndShownOnlyForTheCurrentWatch) {
    signIn({"SN1", "SN2"});
    auto screen = launch();
    pushMessage("14", {{"senderid", 99},
                       {"maillistname", "爸爸"},
                       {"maillisticonpath", 2},
                       {"message", "回家"},
                       {"messagesid", 5},
                       {"equipmentId", "SN1"}});
    pushMessage(
        "13",
        {{"senderid", "99"}, {"voiceurl", "/upload/v.amr"}, {"timelength", "4"}, {"equipmentId", "SN2"}});
    // The user's own message coming back.
    pushMessage("14", {{"senderid", "7"}, {"message", "echo"}, {"equipmentId", "SN1"}});
    // Of the three pushes only the SN1 message from another sender is shown. The SN2 voice message
    // is stored but not shown, and the user's own echo is neither shown nor stored, as the SN1
    // count of one confirms.
    ASSERT_EQ(screen->messageDatas().size(), 1u);
    const Message& shown = *screen->messageDatas()[0];
    EXPECT_EQ(shown.direct, Message::kReceivedText);
    EXPECT_EQ(shown.from, "爸爸");
    EXPECT_EQ(shown.iconUrl, "2");
    EXPECT_EQ(shown.userid, "99");
    // The push's messagesid ends up in voicelogid, and the numeric maillisticonpath becomes the
    // string "2".
    EXPECT_EQ(shown.voicelogid, "5");
    EXPECT_EQ(screen->nums(), 6u);

    MessageDao dao;
    EXPECT_EQ(dao.getMessageCountBySn("SN1"), 1u);
    const auto other = dao.getMessageCountBySn("SN2", 0);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].direct, Message::kReceivedVoice);
    EXPECT_EQ(other[0].voiceUrl, "/upload/v.amr");
    EXPECT_EQ(other[0].length, 4u);
}

// Another program holds the message database: the chat says it cannot read the history, a message that
// arrives is shown and kept, and once the database is free again a pull and the store find everything.
TEST_F(RootMessageViewVCTest, WhileTheDatabaseIsLockedTheChatSaysSoAndLosesNothing) {
    signIn({"SN1"});
    storeHistory("SN1", 2);
    auto otherProgram = std::make_unique<SQLite::Database>(
        FuncPublic::getFilePath(MessageDao::kFileName, 1).string(), SQLite::OPEN_READWRITE);
    // The exclusive transaction keeps the screen's own reads and writes out until otherProgram is
    // reset.
    otherProgram->exec("BEGIN EXCLUSIVE");
    auto screen = launch();
    // The screen tells the user the history could not be read but keeps the pull header, so the
    // user can retry by pulling.
    EXPECT_EQ(topToast(*screen), "暂时无法读取聊天记录，请稍后下拉重试");
    EXPECT_FALSE(header(*screen)->isHidden());
    // The pushed message is shown at once even though it cannot reach the database yet.
    pushMessage("14", {{"senderid", "99"}, {"message", "回家"}, {"equipmentId", "SN1"}});
    EXPECT_EQ(texts(*screen), std::vector<std::string>{"回家"});

    // Destroying the connection releases its exclusive lock.
    otherProgram.reset();
    pull(*screen);
    // The pull restores the history ahead of the pushed row, and the store afterwards holds all
    // three rows in that order.
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{"SN1-1", "SN1-2", "回家"}));
    // What the next launch reads.
    std::vector<std::string> stored;
    for (const Message& message : MessageDao().getMessageCountBySn("SN1", 0))
        stored.push_back(message.messageTxt);
    EXPECT_EQ(stored, (std::vector<std::string>{"SN1-1", "SN1-2", "回家"}));
}

TEST_F(RootMessageViewVCTest, AMessageThatCannotBeKeptIsToldAndStillShown) {
    signIn({"SN1"});
    auto screen = launch();
    // The documents folder turned into a file: nothing can be written there.
    const auto documents = FuncPublic::getFilePath(MessageDao::kFileName, 1).parent_path();
    // Replacing the folder with a plain file makes every later write under it fail.
    std::filesystem::remove_all(documents);
    std::ofstream(documents) << "not a folder";
    pushMessage("14", {{"senderid", "99"}, {"message", "回家"}, {"equipmentId", "SN1"}});
    EXPECT_EQ(texts(*screen), std::vector<std::string>{"回家"});
    // The pushed message is still shown, and the toast warns it will not be there after reopening.
    EXPECT_EQ(topToast(*screen), "消息未能保存到手机，重新打开后将不再显示");
}

TEST_F(RootMessageViewVCTest, PushValuesOfAnyShapeAreReadSafely) {
    signIn({"SN1"});
    auto screen = launch();
    struct Case {
        Json timelength;
        unsigned length;
    };
    // Missing, non-numeric or negative lengths read as 0. Values too big for the field, whether a
    // huge string or 4000000000, are capped at kMaxVoiceLength. A fraction like 12.7 is cut down
    // to 12.
    for (const Case& c : {Case{nullptr, 0}, Case{Json::object(), 0}, Case{"-5", 0}, Case{"abc", 0},
                          Case{-3, 0}, Case{"99999999999999999999", Message::kMaxVoiceLength},
                          Case{4000000000u, Message::kMaxVoiceLength}, Case{12.7, 12}}) {
        pushMessage("13", {{"senderid", Json::array()},
                           {"maillistname", nullptr},
                           {"timelength", c.timelength},
                           {"equipmentId", "SN1"},
                           {"voiceurl", Json{{"a", 1}}}});
        ASSERT_FALSE(screen->messageDatas().empty());
        EXPECT_EQ(screen->messageDatas().back()->length, c.length) << c.timelength.dump();
        // A voiceurl that is not a string reads as empty, and an array senderid or null
        // maillistname must not stop the row being added.
        EXPECT_EQ(screen->messageDatas().back()->voiceUrl, "");
    }
    // Extras that are not a dictionary, or a type-14 push with no other fields, must be survived
    // without a crash.
    kit::Application::shared().receiveRemoteNotification(Json{{"extras", "not a dictionary"}});
    kit::Application::shared().receiveRemoteNotification(Json{{"extras", {{"type", 14}}}});
}

TEST_F(RootMessageViewVCTest, DiallingOpensTelOnlyForTelephoneNumbers) {
    signIn({"SN1"});
    auto screen = launch();
    // A type-04 push dials the current watch's phone number through the opener.
    pushMessage("04", {});
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"tel:+8613900000000"});

    // A number with other characters, or an empty one, is not dialled, so the opened count stays
    // one.
    FuncPublic::ChangeLoaclDic(StoreKey::kCurrentWatch, "watchphonenumber", "139; rm -rf /");
    pushMessage("04", {});
    FuncPublic::ChangeLoaclDic(StoreKey::kCurrentWatch, "watchphonenumber", "");
    pushMessage("04", {});
    EXPECT_EQ(opener->opened().size(), 1u);

    // "*" and "#" would reach the phone's service codes: such a number is not dialled.
    screen->callWatch(*screen->talkBtn());
    EXPECT_EQ(opener->opened().size(), 1u);
    // Hyphens are dropped before dialling, so "138-0000-1" opens tel:13800001.
    FuncPublic::ChangeLoaclDic(StoreKey::kCurrentWatch, "mobilename", "138-0000-1");
    screen->callWatch(*screen->talkBtn());
    EXPECT_EQ(opener->opened().back(), "tel:13800001");
}

TEST_F(RootMessageViewVCTest, RemoteListeningSendsTheCommandAndToastsTheOutcome) {
    signIn({"SN1"});
    auto screen = launch();
    auto& more = dynamic_cast<kit::Button&>(*screen->view()->viewWithTag(RootMessageViewVC::kMoreBtnTag));
    server.reply("OrderAction_listeningToWatch.action",
                 support::ScriptedReply::json(R"({"success":"x","msg":"离线"})"));
    more.tap();
    ASSERT_TRUE(waitUntil([&] { return !topToast(*screen).empty(); }));
    EXPECT_EQ(topToast(*screen), "离线");
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    // The command is a GET carrying the watch serial and the user's mobile number in the query.
    EXPECT_EQ(request.rawQuery, "equipmentId=SN1&mobilenumber=13800000000");

    // With no mobile number stored, a tap sends nothing and the request count stays at one.
    FuncPublic::ChangeLoaclDic(StoreKey::kUser, "mobilenumber", nullptr);
    more.tap();
    runPending();
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(RootMessageViewVCTest, RemoteListeningTappedAgainWhileTheCommandIsOutSendsItOnce) {
    signIn({"SN1"});
    auto screen = launch();
    auto& more = *screen->view()->viewWithTag(RootMessageViewVC::kMoreBtnTag);
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    // Holding the gate keeps the first reply from arriving while the second tap happens.
    gate.setHolding(true);
    support::tapThroughWindow(more);
    support::tapThroughWindow(more);
    ASSERT_TRUE(server.waitForRequests(1));
    // Waiting until every pending request is held ensures the second tap was handled while the
    // first was still out.
    ASSERT_TRUE(waitUntil([&] { return gate.heldCount() == runtime.http().pendingCount(); }));
    EXPECT_EQ(server.requestCount(), 1u);
    gate.setHolding(false);
    ASSERT_TRUE(waitUntil([&] { return !topToast(*screen).empty(); }));
    EXPECT_EQ(topToast(*screen), "亲听命令已发送，请耐心等待手表返回后将自动接听...");

    // Once the reply is in, the guard is cleared and a new tap sends the command again.
    support::tapThroughWindow(more);
    ASSERT_TRUE(server.waitForRequests(2)) << "after the reply a tap sends the command again";
}

// The server read the command and closed its kept-alive connection without a word: the watch is asked
// once, the screen shows nothing, and the next tap asks again.
TEST_F(RootMessageViewVCTest, RemoteListeningWhoseConnectionClosesUnansweredGoesOnceAndAgainOnTheNextTap) {
    constexpr const char* kListen = "OrderAction_listeningToWatch.action";
    signIn({"SN1"});
    auto screen = launch();
    auto& more = *screen->view()->viewWithTag(RootMessageViewVC::kMoreBtnTag);
    keepAConnectionAlive();
    server.reply(kListen, support::ScriptedReply::droppedConnection());
    // The first request gets the dropped connection and the second the success reply, so the
    // second tap below is what produces the toast.
    server.reply(kListen, support::ScriptedReply::json(R"({"success":true})"));
    support::tapThroughWindow(more);
    // Once nothing is pending, runPending lets any retry or toast surface before the checks.
    ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() == 0; }));
    runPending();
    ASSERT_EQ(server.requestsFor(kListen).size(), 1u);
    EXPECT_GT(server.requestsFor(kListen).front().connectionUse, 1u) << "on a kept-alive connection";
    EXPECT_TRUE(topToast(*screen).empty());

    support::tapThroughWindow(more);
    ASSERT_TRUE(waitUntil([&] { return !topToast(*screen).empty(); }));
    EXPECT_EQ(topToast(*screen), "亲听命令已发送，请耐心等待手表返回后将自动接听...");
    EXPECT_EQ(server.requestsFor(kListen).size(), 2u);
}

// A type-11 notification puts its alert in the status-bar banner.
TEST_F(RootMessageViewVCTest, NoticesOfInteractionAndCustomerService) {
    signIn({"SN1"});
    launch();
    auto& banner = platform::StatusBarBanner::shared();
    kit::Application::shared().receiveRemoteNotification(
        Json{{"alert", "新评论"}, {"extras", {{"type", "11"}}}});
    EXPECT_EQ(banner.text(), "新评论");
    // With FlagRecordtwo set to "Yes" a customer-service push (type 07) leaves the banner
    // unchanged; with "NO" it shows the prefixed content.
    FuncPublic::SaveDefaultInfo("Yes", "FlagRecordtwo");
    pushMessage("07", {{"content", "您好"}});
    EXPECT_EQ(banner.text(), "新评论");
    FuncPublic::SaveDefaultInfo("NO", "FlagRecordtwo");
    pushMessage("07", {{"content", "您好"}});
    EXPECT_EQ(banner.text(), "客服提醒：您好");
}

} // namespace
