/*
 * Drives the post detail screen against a scripted server, using a fixed-width measurer and a
 * stored user whose id is 7. open() scripts the detail reply, hands the post to the screen and
 * builds its view before showing it, then settles the replies. send() puts text in the input field
 * and calls faceBoardHide, which sends that text, then settles. The tests pin down the exact forms
 * of the detail, comment, reply and delete actions, as well as comment heights and the picture
 * viewer. They also cover who may delete, snapshot sharing, the face key's switching between
 * keyboard and board, the input field's growth, and how typed text is kept after a refusal.
 */
#include "growth/GrowthDetailVC.h"

#include "growth/FaceButton.h"
#include "growth/MessageView.h"
#include "growth/PictureViewer.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/GestureRecognizer.h"
#include "kit/Image.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "platform/AlertPresenter.h"
#include "platform/ShareService.h"
#include "support/ScreenServerTest.h"
#include "support/WindowFinger.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// These four action names are the routes the screen calls; each test matches requests by them.
constexpr const char* kDetail = "CommentAction_getInteractonDetail.action";
constexpr const char* kComment = "CommentAction_saveComment.action";
constexpr const char* kReply = "DialogAction_save.action";
constexpr const char* kDelete = "InteractionAction_delInteraction.action";

// A comment whose text is `length` characters (10 points each: 16 a line) with replies of the given lengths.
kit::Json comment(const std::string& id, const std::string& nickname, int length,
                  std::vector<int> replies = {}) {
    // Each reply length becomes a dialog with a fixed nickname and that many 'r' characters.
    kit::Json dialogs = kit::Json::array();
    for (int reply : replies)
        dialogs.push_back(
            {{"nickname", "回复者"}, {"content", std::string(static_cast<std::size_t>(reply), 'r')}});
    return {{"commentid", id},
            {"nickname", nickname},
            {"createdatetime", "2026-12-01 10:00"},
            {"content", std::string(static_cast<std::size_t>(length), 'c')},
            {"dialogs", dialogs}};
}

// userid is JSON, so a test can pass a number, a string or null when checking who is the author.
kit::Json detail(const kit::Json& userid, std::vector<kit::Json> comments) {
    return {{"userid", userid}, {"interactionComments", comments}};
}

class GrowthDetailVCTest : public support::ScreenServerTest {
protected:
    GrowthDetailVCTest() {
        runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>(10.0 / 16));
        // Stores user id "7": forms then carry userid 7, and a detail whose userid is 7 marks the
        // user as author.
        FuncPublic::SaveDictionary({{"userid", "7"}}, StoreKey::kUser);
    }

    // The default post lists two pictures with a trailing ';', and the viewer shows 2 pages, so
    // the empty tail gives no picture.
    std::shared_ptr<GrowthDetailVC> open(const kit::Json& reply,
                                         const kit::Json& post = {{"interactionid", 41},
                                                                  {"nickname", "妈妈"},
                                                                  {"content", "今天去公园"},
                                                                  {"imageurls", "a.jpg;b.jpg;"},
                                                                  {"commentcount", 2},
                                                                  {"praise", 5},
                                                                  {"orNotPraise", 1}}) {
        server.reply(kDetail, ScriptedReply::json(reply.dump()));
        screen = std::make_shared<GrowthDetailVC>();
        screen->set_Date(post);
        // set_Date and initView come before show(), so the view is built from the post before the
        // screen appears.
        screen->initView();
        show(screen);
        settleReplies();
        return screen;
    }

    void send(const std::string& text) {
        screen->inputField()->setText(text);
        screen->faceBoardHide();
        settleReplies();
    }

    void pressReplyIcon(int index) {
        // Reply icons are tagged kReplyIconTag plus the comment's index within the comment area.
        auto icon = std::dynamic_pointer_cast<kit::Button>(
            screen->commentArea()->viewWithTag(GrowthDetailVC::kReplyIconTag + index));
        ASSERT_TRUE(icon);
        icon->sendActions(kit::ControlEvent::TouchUpInside);
    }

    Pairs lastForm(const std::string& action) {
        const auto requests = server.requestsFor(action);
        // formInOrder keeps the fields in the order they were sent, so tests compare exact
        // sequences.
        return requests.empty() ? Pairs{} : requests.back().formInOrder();
    }

    std::string imageName(const std::shared_ptr<kit::Button>& button) {
        return button->image() ? button->image()->name() : "";
    }

    std::shared_ptr<GrowthDetailVC> screen;
};

// The post's text starts 10 points in and wraps 10 points before the right edge, so that the last character
// of each line is on screen (8.125 points a character at 13 points: 36 of them a line).
TEST_F(GrowthDetailVCTest, ThePostsTextWrapsBeforeTheScreensEdge) {
    const std::string text(40, 't');
    open(detail(7, {}), {{"interactionid", 41}, {"nickname", "妈妈"}, {"content", text}});
    std::shared_ptr<kit::Label> label;
    // Searches the whole view tree for the label that shows the post's text.
    std::function<void(const kit::ViewPtr&)> find = [&](const kit::ViewPtr& view) {
        if (auto candidate = std::dynamic_pointer_cast<kit::Label>(view);
            candidate && candidate->text() == text)
            label = candidate;
        for (const auto& subview : view->subviews())
            find(subview);
    };
    find(screen->view());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame().x, 10);
    EXPECT_EQ(label->frame().maxX(), 310);
    // Forty characters at 8.125 points need 325 points, more than the 300 between x 10 and 310, so
    // the text takes two 13-point lines.
    EXPECT_EQ(label->frame().height, 26) << "two lines";
}

TEST_F(GrowthDetailVCTest, SendsTheExactFormsOfEachAction) {
    open(detail(7, {comment("c1", "爸爸", 3), comment("c2", "奶奶", 3)}));
    // The detail request carries only the interactionid.
    EXPECT_EQ(lastForm(kDetail), (Pairs{{"interactionid", "41"}}));

    // Ampersand, equals sign, space, Chinese and a face code all reach the server unchanged.
    const std::string text = "a&b=c d 你好/s001";
    send(text);
    EXPECT_EQ(lastForm(kComment), (Pairs{{"content", text}, {"userid", "7"}, {"interactionid", "41"}}));

    pressReplyIcon(1);
    send(text);
    // After reply icon 1 is pressed, the reply names the second comment, c2.
    EXPECT_EQ(lastForm(kReply), (Pairs{{"content", text}, {"userid", "7"}, {"commentid", "c2"}}));

    screen->PressTakePhoto(*screen->faceKey());
    // For the author, the face key sent as sender opens a sheet with share, delete and cancel.
    ASSERT_EQ(platform::AlertPresenter::shared().visible().size(), 1u);
    auto sheet = platform::AlertPresenter::shared().visible().front();
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"分享", "删除", "取消"}));
    sheet->pressButtonWithTitle("删除");
    ASSERT_EQ(platform::AlertPresenter::shared().visible().size(), 1u);
    // Delete first asks for confirmation; only the confirm button sends the delete form.
    platform::AlertPresenter::shared().visible().front()->pressButtonWithTitle("确定");
    settleReplies();
    EXPECT_EQ(lastForm(kDelete), (Pairs{{"interactionid", "41"}}));
}

// A thumbnail opens the viewer on its picture, beside the post's other one; a tap on it closes the viewer.
TEST_F(GrowthDetailVCTest, AThumbnailOpensThePictureViewer) {
    open(detail("7", {}));
    PictureViewer* viewer = screen->pictureViewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(screen->view()->subviews().front(), viewer->scrollPanel());
    auto thumbnail = screen->view()->viewWithTag(GrowthDetailVC::kThumbnailTag + 1);
    ASSERT_TRUE(thumbnail);
    ASSERT_FALSE(thumbnail->gestureRecognizers().empty());
    // The gesture is fired directly. Opening the second thumbnail shows the viewer on picture 2 of
    // 2, with two 320-point pages across 640 and the navigation bar hidden.
    thumbnail->gestureRecognizers().front()->fire();
    runPending();
    EXPECT_EQ(viewer->scrollPanel()->alpha(), 1);
    EXPECT_EQ(viewer->pages()->text(), "2/2");
    EXPECT_EQ(viewer->myScrollView()->contentSize().width, 640);
    EXPECT_EQ(viewer->myScrollView()->subviews().size(), 2u);
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

TEST_F(GrowthDetailVCTest, CommentsAreAsTallAsTheirTextsAndReplies) {
    // 3 characters: one line (40); 20 characters: two lines (64).
    open(detail(7, {comment("c1", "爸爸", 3, {3, 20, 3}), comment("c2", "奶奶", 20)}));
    const auto& area = *screen->commentArea();
    ASSERT_EQ(area.subviews().size(), 2u);
    const auto& first = *area.subviews()[0];
    // Each section is its text height plus 65: the comment 40 + 65, then replies of one, two and
    // one lines, which add up to 105 + 105 + 129 + 105 = 444.
    EXPECT_EQ(first.frame(), (kit::Rect{0, 0, 320, (40 + 65) + (40 + 65) + (64 + 65) + (40 + 65)}));
    std::vector<kit::Rect> boxes;
    for (const auto& subview : first.subviews())
        if (subview->backgroundColor() == kit::Color::rgb(249, 249, 249))
            boxes.push_back(subview->frame());
    // The reply boxes are the subviews painted grey 249, indented 20 and stacked below the
    // comment's own 105 points.
    EXPECT_EQ(boxes, (std::vector<kit::Rect>{{20, 105, 300, 105}, {20, 210, 300, 129}, {20, 339, 300, 105}}));
    // The second comment starts where the first ends, at 444, and the area's height sums both.
    EXPECT_EQ(area.subviews()[1]->frame(), (kit::Rect{0, 444, 320, 64 + 65}));
    EXPECT_EQ(area.frame().height, 444 + 129);
}

// Every comment showed its own decoded copy of the placeholder head and reply icon: 1 000 comments took
// 99 MB, 20 000 took 1.4 GB.
TEST_F(GrowthDetailVCTest, EachCommentAddsAFewKilobytesAtMost) {
    const auto comments = [](int count) {
        std::vector<kit::Json> list;
        for (int i = 0; i < count; ++i)
            list.push_back(comment("c" + std::to_string(i), "爸爸", 10, {10}));
        return detail(7, list);
    };
    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        // Counts bytes in use in ordinary blocks plus mmapped ones.
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    open(comments(20));
    const double few = heapInUse();
    server.reply(kDetail, ScriptedReply::json(comments(520).dump()));
    screen->reloadScr();
    settleReplies();
    ASSERT_EQ(screen->commentArea()->subviews().size(), 520u);
    // Going from 20 to 520 comments adds 500, so the growth in heap divided by 500 is the cost of
    // each comment and its reply.
    const double perComment = (heapInUse() - few) / 500;
    EXPECT_LT(perComment, 12 * 1024) << perComment << " bytes a comment and its reply";
}

TEST_F(GrowthDetailVCTest, AReplyGoesToItsCommentAfterTheListIsRebuiltInAnotherOrder) {
    open(detail(7, {comment("c1", "爸爸", 3), comment("c2", "奶奶", 3)}));
    pressReplyIcon(0);
    // The reply icon fills the field with "/@" followed by the comment's nickname.
    EXPECT_EQ(screen->inputField()->text(), "/@爸爸");
    // The rebuilt list puts c2 first; both replies must still go to c1, so the target follows the
    // id and not the position.
    server.reply(kDetail,
                 ScriptedReply::json(detail(7, {comment("c2", "奶奶", 3), comment("c1", "爸爸", 3)}).dump()));
    send("第一");
    send("第二");
    const auto replies = server.requestsFor(kReply);
    ASSERT_EQ(replies.size(), 2u);
    for (const auto& reply : replies)
        EXPECT_EQ(reply.formInOrder().back(), (std::pair<std::string, std::string>{"commentid", "c1"}));
}

TEST_F(GrowthDetailVCTest, TheReplyPromptIsClearedWhenTheKeyboardOpensAndSentAsIsOtherwise) {
    open(detail(7, {comment("c1", "爸爸", 3)}));
    pressReplyIcon(0);
    send(screen->inputField()->text());
    // Sent untouched, the prompt itself becomes the content.
    EXPECT_EQ(lastForm(kReply).front().second, "/@爸爸");

    pressReplyIcon(0);
    ASSERT_TRUE(screen->inputField()->becomeFirstResponder());
    // Focusing the field clears the prompt, so whatever is typed replaces it.
    EXPECT_EQ(screen->inputField()->text(), "");
    screen->inputField()->type("好");
    send(screen->inputField()->text());
    EXPECT_EQ(lastForm(kReply).front().second, "好");
}

TEST_F(GrowthDetailVCTest, OnlyTheAuthorMayDelete) {
    struct Case {
        kit::Json userid;
        bool author;
    };
    // The user is the author only when the detail's userid matches the stored "7", whether as a
    // number or a string.
    for (const auto& c : {Case{7, true}, Case{"7", true}, Case{"8", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.userid.dump());
        open(detail(c.userid, {}));
        EXPECT_EQ(screen->isAuthor(), c.author);
        nav->popToRootViewController(false);
    }
    // With no stored user, even an empty userid from the server does not make an author.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kUser);
    open(detail("", {}));
    EXPECT_FALSE(screen->isAuthor()) << "no user signed in";
}

TEST_F(GrowthDetailVCTest, OthersShareASnapshotAtOnce) {
    open(detail(8, {comment("c1", "爸爸", 3)}));
    // For someone who is not the author, the face key skips the sheet and shares a snapshot at
    // once: scale 1, the view's size, saved as Documents/savedImage.png in the home.
    screen->PressTakePhoto(*screen->faceKey());
    EXPECT_TRUE(platform::AlertPresenter::shared().visible().empty());
    auto& share = runtime.singleton<platform::ShareService>();
    ASSERT_EQ(share.shownSheets().size(), 1u);
    const auto& content = share.shownSheets().back().content;
    EXPECT_EQ(content.title, "朗禾伴");
    EXPECT_EQ(content.content, content.defaultContent);
    EXPECT_EQ(content.url, runtime.singleton<AppSettings>().weiboRedirectUrl);
    const auto snapshot = kit::Image::fromFile(content.imagePath);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->scale(), 1);
    EXPECT_EQ(snapshot->size(), screen->view()->bounds().size());
    EXPECT_EQ(std::filesystem::path(content.imagePath), home.path() / "Documents" / "savedImage.png");
    ASSERT_TRUE(share.finishShare());
    runPending();
    ASSERT_EQ(platform::AlertPresenter::shared().visible().size(), 1u);
    // After the share finishes, one alert with a single button reports the result.
    EXPECT_EQ(platform::AlertPresenter::shared().visible().front()->buttonTitles().size(), 1u);
}

TEST_F(GrowthDetailVCTest, AnUnwritableSnapshotSharesNothing) {
    open(detail(8, {}));
    // The documents folder is a file.
    std::filesystem::remove_all(home.path() / "Documents");
    std::ofstream(home.path() / "Documents") << "x";
    screen->PressTakePhoto(*screen->faceKey());
    // When the snapshot cannot be written, no share sheet is shown.
    EXPECT_TRUE(runtime.singleton<platform::ShareService>().shownSheets().empty());
}

TEST_F(GrowthDetailVCTest, ADeletionShowsTheMessageAndClosesLaterUnlessRefused) {
    struct Case {
        std::string reply;
        std::string notice;
        bool closes;
    };
    // A successful delete shows the server's message and closes the screen; a refusal shows its
    // message and stays open.
    for (const auto& c : {Case{R"({"success":1,"msg":"删除成功"})", "删除成功", true},
                          Case{R"({"success":0,"msg":"无权删除"})", "无权删除", false}}) {
        SCOPED_TRACE(c.notice);
        open(detail(7, {}));
        server.reply(kDelete, ScriptedReply::json(c.reply));
        const std::size_t sent = server.requestsFor(kDelete).size();
        screen->PressTakePhoto(*screen->faceKey());
        platform::AlertPresenter::shared().visible().front()->pressButtonWithTitle("删除");
        EXPECT_EQ(server.requestsFor(kDelete).size(), sent) << "the alert asks first";
        platform::AlertPresenter::shared().visible().front()->pressButtonWithTitle("确定");
        settleReplies();
        EXPECT_EQ(noticeTexts(*screen->view()), (std::vector<std::string>{c.notice}));
        advance(0.6);
        // At 0.6 the screen is still on top; by 0.8 a successful delete has popped it.
        EXPECT_EQ(nav->topViewController(), screen);
        advance(0.2);
        runPending();
        EXPECT_EQ(nav->topViewController() != screen, c.closes);
        nav->popToRootViewController(false);
        runPending();
    }
}

TEST_F(GrowthDetailVCTest, TheFaceKeySwitchesBetweenKeyboardAndBoard) {
    open(detail(7, {}));
    auto& field = *screen->inputField();
    const auto& keyboard = kit::Keyboard::shared();
    const double restingY = screen->inputBar()->frame().y;

    // The system keyboard first: the key offers faces.
    ASSERT_TRUE(field.becomeFirstResponder());
    EXPECT_EQ(imageName(screen->faceKey()), "board_emoji");
    EXPECT_FALSE(field.inputView());
    // The input bar rises 216 points, the keyboard's height.
    EXPECT_EQ(screen->inputBar()->frame().y, restingY - 216);

    // To the board: the keyboard goes down and comes back as the board.
    screen->faceBoardClick();
    // Switching sends the keyboard down and brings it back as the board; one animation duration
    // lets that settle.
    advance(kit::Keyboard::kAnimationDuration);
    EXPECT_EQ(field.inputView(), screen->board());
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_EQ(keyboard.inputView(), screen->board());
    EXPECT_EQ(imageName(screen->faceKey()), "board_system");
    EXPECT_EQ(screen->inputBar()->frame().y, restingY - 216);

    // A face and the delete key work on the field.
    field.setText("好");
    std::dynamic_pointer_cast<FaceButton>(screen->board()->faceView()->subviews().front())
        ->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(field.text(), "好/s001");
    // The field's own delete removes the whole code "/s001", and below it an emoji goes whole too.
    field.deleteBackward();
    EXPECT_EQ(field.text(), "好");
    field.type("😀");
    field.deleteBackward();
    EXPECT_EQ(field.text(), "好");

    // Back to the system keyboard.
    screen->faceBoardClick();
    advance(kit::Keyboard::kAnimationDuration);
    EXPECT_FALSE(field.inputView());
    EXPECT_EQ(imageName(screen->faceKey()), "board_emoji");

    // Sending closes it and leaves the system keyboard for next time.
    screen->faceBoardHide();
    advance(kit::Keyboard::kAnimationDuration);
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_FALSE(field.inputView());
    EXPECT_EQ(screen->inputBar()->frame().y + screen->inputBar()->frame().height, restingY + 45);

    // The face key with no keyboard up opens the board at once.
    screen->faceBoardClick();
    EXPECT_EQ(field.inputView(), screen->board());
    EXPECT_EQ(imageName(screen->faceKey()), "board_system");
}

TEST_F(GrowthDetailVCTest, TheFieldGrowsWithItsTextBetween32And68) {
    open(detail(7, {}));
    auto& field = *screen->inputField();
    const kit::Rect bar = screen->inputBar()->frame();
    ASSERT_TRUE(field.becomeFirstResponder());
    const double barY = screen->inputBar()->frame().y;
    // Lines of 12 points in the field's font, within 8 points above and below.
    struct Case {
        std::size_t lines;
        double height;
    };
    // One line gives the minimum of 32, three lines give 3 * 12 + 16 - 2 = 50, twenty lines stop
    // at 68, and going back to one line shrinks the field to 32 again.
    for (const auto& c : {Case{1, 32}, Case{3, 3 * 12 + 16 - 2}, Case{20, 68}, Case{1, 32}}) {
        SCOPED_TRACE(c.lines);
        field.setText("");
        std::string text;
        for (std::size_t i = 1; i < c.lines; ++i)
            text += "x\n";
        field.insertText(text + "x");
        EXPECT_EQ(field.frame().height, c.height);
        // The bar grows with the field, keeps its bottom edge where it was, and keeps the field
        // and the 45-point face key centred.
        EXPECT_EQ(screen->inputBar()->frame().height, bar.height + c.height - 35);
        EXPECT_EQ(screen->inputBar()->frame().y + screen->inputBar()->frame().height, barY + bar.height);
        EXPECT_EQ(field.frame().y + field.frame().height / 2, screen->inputBar()->frame().height / 2);
        EXPECT_EQ(screen->faceKey()->frame().y + 22.5, screen->inputBar()->frame().height / 2);
    }
}

TEST_F(GrowthDetailVCTest, ARefusedCommentShowsTheMessageAndKeepsTheList) {
    open(detail(7, {comment("c1", "爸爸", 3)}));
    server.reply(kComment, ScriptedReply::json(R"({"success":0,"msg":"评论失败"})"));
    send("好");
    EXPECT_EQ(noticeTexts(*screen->view()), (std::vector<std::string>{"评论失败"}));
    // A refusal shows the server's message and does not reload the detail.
    EXPECT_EQ(server.requestsFor(kDetail).size(), 1u);
    send("");
    // An empty field sends nothing.
    EXPECT_EQ(server.requestsFor(kComment).size(), 1u) << "an empty field sends nothing";
}

// What the parent typed stays in the field until the server takes it: the notice of a refusal asks them
// to change it.
TEST_F(GrowthDetailVCTest, ARefusedCommentOrReplyKeepsTheTextTyped) {
    open(detail(7, {comment("c1", "爸爸", 3)}));
    kit::TextView& field = *screen->inputField();
    std::shared_ptr<kit::Button> sendKey;
    for (const auto& view : screen->inputBar()->subviews())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(view); button && button->title() == "发送")
            sendKey = button;
    ASSERT_TRUE(sendKey);
    // The same steps run once as a comment and once as a reply to the first comment.
    for (const auto& [action, replying] : {std::pair{kComment, false}, std::pair{kReply, true}}) {
        SCOPED_TRACE(action);
        if (replying)
            support::tapThroughWindow(*screen->commentArea()->viewWithTag(GrowthDetailVC::kReplyIconTag));
        ASSERT_TRUE(field.becomeFirstResponder());
        field.type("写得好");
        server.reply(action, ScriptedReply::json(R"({"success":0,"msg":"含有敏感词，请修改"})"));
        support::tapThroughWindow(*sendKey);
        settleReplies();
        ASSERT_EQ(server.requestsFor(action).size(), 1u);
        const auto notices = noticeTexts(*screen->view());
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices.back(), "含有敏感词，请修改");
        EXPECT_EQ(field.text(), "写得好");

        // Taken while the parent typed on: what they typed since stays.
        server.reply(action, ScriptedReply::json(R"({"success":1})"));
        support::tapThroughWindow(*sendKey);
        ASSERT_TRUE(field.becomeFirstResponder());
        field.type("！");
        settleReplies();
        EXPECT_EQ(field.text(), "写得好！");
        // The content sent is the text at the moment of the tap; the "！" typed afterwards stays in
        // the field.
        EXPECT_EQ(server.requestsFor(action).back().form().find("content")->second, "写得好");

        // Taken as sent: the field empties.
        support::tapThroughWindow(*sendKey);
        settleReplies();
        // With nothing typed since the send, the server's acceptance empties the field.
        EXPECT_EQ(field.text(), "");
        EXPECT_EQ(server.requestsFor(action).size(), 3u);
    }
}

TEST_F(GrowthDetailVCTest, ShowsFacesInCommentsOnceTheBoardStoredTheMap) {
    // This comment has only an id and a content.
    open(detail(7, {{{"commentid", "c1"}, {"content", "好/s001棒"}}}));
    std::shared_ptr<MessageView> message;
    for (const auto& subview : screen->commentArea()->subviews().front()->subviews())
        if (auto found = std::dynamic_pointer_cast<MessageView>(subview))
            message = found;
    ASSERT_TRUE(message);
    EXPECT_EQ(message->describe(), R"(MessageView (10,58,300,40) "好" "/s001" "棒")");
    const auto placed = message->placements();
    ASSERT_EQ(placed.size(), 3u);
    // The code in the middle is placed as a face, because the map is already in store.
    EXPECT_TRUE(placed[1].face);
}

} // namespace
