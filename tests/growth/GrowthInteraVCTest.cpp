/*
 * Drives GrowthInteraVC, a feed screen, against a scripted local server. Each test scripts replies
 * for the feed, save-praise and delete-praise actions, then opens the screen through open(), which
 * waits for the feed reply. It then inspects the post views in the screen's grid and the forms the
 * server recorded. Helpers find each post's praise button, count label and content button by a tag
 * plus the post's index, the refresh header among the grid's subviews, and buttons by bundle image
 * name. The constructor installs a fixed-width text measurer and stores user "7" before any screen
 * is shown, so heights and the forms' userid are predictable.
 */
#include "growth/GrowthInteraVC.h"

#include "common/SGGatewayApi.h"
#include "common/UpdateScrollView.h"
#include "growth/GrowthDetailVC.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/GestureRecognizer.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/NavigationBar.h"
#include "platform/AlertPresenter.h"
#include "platform/RefreshHeader.h"
#include "support/ScreenServerTest.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using support::ScriptedReply;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The gateway actions the server is scripted and queried by; reply and requestsFor both key on
// these names.
constexpr const char* kFeed = "InteractionAction_findInteractions.action";
constexpr const char* kSave = "InteractionAction_savePraise.action";
constexpr const char* kDelete = "InteractionAction_delPraise.action";

// One feed row as JSON. imageurls holds `pictures` names, each ended by ";", so 2 gives
// "p0.jpg;p1.jpg;". praise is a Json so a test can pass text such as "-3". praised fills
// orNotPraise: a post with 0 is praised through the save action, and one with 1 through the delete
// action.
kit::Json post(const std::string& id, int pictures = 0, const kit::Json& praise = 5, int praised = 0) {
    std::string urls;
    for (int p = 0; p < pictures; ++p)
        urls += "p" + std::to_string(p) + ".jpg;";
    return {{"interactionid", id}, {"nickname", "妈妈"},    {"createdatetime", "2026-12-01"},
            {"content", "今天"},   {"imageurls", urls},     {"commentcount", 2},
            {"praise", praise},    {"orNotPraise", praised}};
}

// Wraps the rows in {"rows": [...]}, the shape the feed reply is read from.
std::string feed(const std::vector<kit::Json>& posts) {
    return kit::Json{{"rows", posts}}.dump();
}

class GrowthInteraVCTest : public support::ScreenServerTest {
protected:
    GrowthInteraVCTest() {
        // Every character 13 points wide and high in the posts' font: a one-line text is 13 high.
        runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
        // Every feed and praise form below expects this userid. Only the test that clears the
        // store sees a form without it.
        FuncPublic::SaveDictionary({{"userid", "7"}}, StoreKey::kUser);
    }

    // The feed reply is scripted before show, so the screen's first request finds it.
    // settleReplies lets the reply be handled before the test looks. Reopening in a loop simply
    // replaces screen.
    std::shared_ptr<GrowthInteraVC> open(const std::string& reply) {
        server.reply(kFeed, ScriptedReply::json(reply));
        screen = show(std::make_shared<GrowthInteraVC>());
        settleReplies();
        return screen;
    }

    // Keeps only FeedPostView subviews, in subview order, which the tests take as feed order. The
    // refresh header and other subviews are skipped.
    std::vector<std::shared_ptr<FeedPostView>> postViews() const {
        std::vector<std::shared_ptr<FeedPostView>> views;
        for (const auto& subview : screen->grid()->subviews())
            if (auto view = std::dynamic_pointer_cast<FeedPostView>(subview))
                views.push_back(view);
        return views;
    }

    // Fires the button's action directly, skipping the window's touch path. A test that needs
    // hit-testing taps through the window instead.
    void pressPraise(int index) {
        auto button = std::dynamic_pointer_cast<kit::Button>(
            screen->grid()->viewWithTag(FeedPostView::kPraiseButtonTag + index));
        ASSERT_TRUE(button);
        button->sendActions(kit::ControlEvent::TouchUpInside);
    }

    // Returns the count label's text and the button's background image name. A missing view yields
    // "?", so a comparison fails with a readable value rather than crashing.
    std::pair<std::string, std::string> praiseShown(int index) {
        auto label = std::dynamic_pointer_cast<kit::Label>(
            screen->grid()->viewWithTag(FeedPostView::kPraiseCountTag + index));
        auto button = std::dynamic_pointer_cast<kit::Button>(
            screen->grid()->viewWithTag(FeedPostView::kPraiseButtonTag + index));
        const auto image = button ? button->backgroundImage() : nullptr;
        return {label ? label->text() : "?", image ? image->name() : "?"};
    }

    // Null when the grid holds no header; the empty-feed test relies on this.
    std::shared_ptr<platform::RefreshHeader> header() const {
        for (const auto& subview : screen->grid()->subviews())
            if (auto found = std::dynamic_pointer_cast<platform::RefreshHeader>(subview))
                return found;
        return nullptr;
    }

    // The first button in the view showing the bundle image of that name.
    static std::shared_ptr<kit::Button> imageButton(kit::View& view, const std::string& image) {
        // Checks both the foreground and background image. shared_from_this recovers the owning
        // pointer from the reference. The search is depth-first, so the first match in subview
        // order wins.
        if (auto* button = dynamic_cast<kit::Button*>(&view)) {
            for (const auto& shown : {button->image(), button->backgroundImage()})
                if (shown && shown->name() == image)
                    return std::static_pointer_cast<kit::Button>(button->shared_from_this());
        }
        for (const auto& subview : view.subviews())
            if (auto found = imageButton(*subview, image))
                return found;
        return nullptr;
    }

    // Taps the comment icon of the feed's first post, through the window, and waits for the detail.
    std::shared_ptr<GrowthDetailVC> openFirstPost() {
        auto icon = imageButton(*screen->grid(), "icon_comment");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(icon);
        if (!icon)
            return nullptr;
        support::tapThroughWindow(*icon);
        // Advancing the clock lets the push run before settleReplies serves the detail's own
        // requests.
        advance(1);
        settleReplies();
        return std::dynamic_pointer_cast<GrowthDetailVC>(nav->topViewController());
    }

    std::shared_ptr<GrowthInteraVC> screen;
};

TEST_F(GrowthInteraVCTest, LaysOutPostsWithTheirPicturesAndBars) {
    const int pictures[] = {0, 1, 3, 4, 6};
    std::vector<kit::Json> posts;
    for (int i = 0; i < 5; ++i)
        posts.push_back(post("p" + std::to_string(i), pictures[i]));
    open(feed(posts));
    const auto views = postViews();
    ASSERT_EQ(views.size(), 5u) << "the first page holds five posts";
    // Pictures start below the text's one-line height of 13 plus a fixed 68.
    const double changingY = 13 + 68;
    double top = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(pictures[i]);
        // Rounds up by threes: 0, 1, 3, 4 and 6 pictures give 0, 1, 1, 2 and 2 rows. With 4
        // pictures the bar sits at 210 + 81 + 6 = 297, and the post is 210 + 81 + 38 = 329 high.
        const double rows = (pictures[i] + 2) / 3;
        FeedPostView& view = *views[static_cast<std::size_t>(i)];
        EXPECT_EQ(view.barTop(), rows * 105 + changingY + 6);
        EXPECT_EQ(view.frame(), (kit::Rect{0, top, 320, rows * 105 + changingY + 38}));
        std::vector<kit::Rect> thumbnails;
        for (int p = 0; p < pictures[i]; ++p) {
            // Thumbnails are tagged (post index + 1) * 30000 + picture index, so the second post's
            // third picture is 60002.
            auto thumbnail = std::dynamic_pointer_cast<kit::ImageView>(view.viewWithTag((i + 1) * 30000 + p));
            ASSERT_TRUE(thumbnail) << p;
            // Three columns at x 3, 110 and 217, each 100 wide; rows are 105 apart.
            EXPECT_EQ(thumbnail->frame(),
                      (kit::Rect{(p % 3) * 107.0 + 3, (p / 3) * 105.0 + changingY, 100, 100}));
            EXPECT_EQ(thumbnail->contentMode(), kit::ContentMode::ScaleAspectFill);
        }
        // No thumbnail exists past the post's own count.
        EXPECT_FALSE(view.viewWithTag((i + 1) * 30000 + pictures[i]));
        // Posts stack with a 2-point gap, and the gap after the last post is part of the content
        // height.
        top += view.frame().height + 2;
    }
    EXPECT_EQ(screen->contentHeight(), top);
}

// An "imageurls" of a million ";" built a million thumbnails (1.16 GB) before anything was drawn.
TEST_F(GrowthInteraVCTest, APostShowsNoMorePicturesThanAComposerUploads) {
    // 1000 names in imageurls, yet only tags 30000 to 30005 exist.
    open(feed({post("p0", 1000)}));
    const auto views = postViews();
    ASSERT_EQ(views.size(), 1u);
    for (int p = 0; p < 6; ++p)
        EXPECT_TRUE(views[0]->viewWithTag(30000 + p)) << p;
    EXPECT_FALSE(views[0]->viewWithTag(30000 + 6));
    // Six pictures make two rows: 2 * 105 + 81 + 6 = 297, as for a post that truly has six.
    EXPECT_EQ(views[0]->barTop(), 2 * 105 + 13 + 68 + 6);
}

// The posts are taller than the grid's units: a finger dragging up reaches the last of 22, the feed taking
// its true height each time a drag comes to rest.
TEST_F(GrowthInteraVCTest, AFingerReachesTheLastPostOfALongFeed) {
    std::vector<kit::Json> posts;
    // i % 7 gives 0 to 6 pictures, so post heights differ.
    for (int i = 0; i < 22; ++i)
        posts.push_back(post("p" + std::to_string(i), i % 7));
    open(feed(posts));
    support::WindowFinger finger(*window);
    // Sixty drags of 300 points up, each followed by a tick so the drag comes to rest.
    for (int drag = 0; drag < 60; ++drag) {
        finger.drag({160, 400}, {0, -300});
        advance(1);
    }
    const auto views = postViews();
    ASSERT_EQ(views.size(), 22u);
    const UpdateScrollView& grid = *screen->grid();
    // The visible area's bottom edge reaches the last post's bottom edge.
    EXPECT_GE(grid.contentOffset().y + grid.bounds().height, views.back()->frame().maxY())
        << "the last post lies in view";
}

TEST_F(GrowthInteraVCTest, SendsTheFeedAndPraiseFormsWithTheUser) {
    open(feed({post("11", 0, 5, 0), post("12", 0, 5, 1)}));
    // The form's field order is checked too, not only its contents.
    const Pairs feedForm{{"page", "1"}, {"rows", "100"}, {"userid", "7"}};
    EXPECT_EQ(server.requestsFor(kFeed).back().formInOrder(), feedForm);

    ASSERT_TRUE(header());
    header()->pull();
    settleReplies();
    ASSERT_GE(server.requestsFor(kFeed).size(), 2u);
    EXPECT_EQ(server.requestsFor(kFeed).back().formInOrder(), feedForm) << "a reload asks with the user too";

    // Post 11 is unpraised, so it goes to the save action; post 12 is praised, so it goes to
    // delete. Only the requests are checked, so no praise reply is scripted.
    pressPraise(0);
    pressPraise(1);
    settleReplies();
    EXPECT_EQ(server.requestsFor(kSave).back().formInOrder(),
              (Pairs{{"userid", "7"}, {"interactionid", "11"}}));
    EXPECT_EQ(server.requestsFor(kDelete).back().formInOrder(),
              (Pairs{{"userid", "7"}, {"interactionid", "12"}}));
}

TEST_F(GrowthInteraVCTest, PraiseFlipsTheCountAndTheIcon) {
    open(feed({post("11", 0, 5, 0)}));
    EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"5", "icon_good"}));
    server.reply(kSave, ScriptedReply::json(R"({"success":1})"));
    pressPraise(0);
    settleReplies();
    EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"6", "icon_good_press"}));
    server.reply(kDelete, ScriptedReply::json(R"({"success":1})"));
    pressPraise(0);
    settleReplies();
    EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"5", "icon_good"}));

    // A reply with success 0 leaves the count and icon alone and shows its msg as a notice. The
    // stored row then reads orNotPraise as the text "0".
    server.reply(kSave, ScriptedReply::json(R"({"success":0,"msg":"点赞失败"})"));
    pressPraise(0);
    settleReplies();
    EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"5", "icon_good"}));
    EXPECT_EQ(noticeTexts(*screen->view()), (std::vector<std::string>{"点赞失败"}));
    EXPECT_EQ(screen->posts()[0]["orNotPraise"], "0");
}

TEST_F(GrowthInteraVCTest, APraiseAnsweredWithAnErrorStatusIsNotCounted) {
    open(feed({post("11", 0, 5, 0)}));
    ScriptedReply failed = ScriptedReply::json(R"({"success":1})");
    // A success body under status 500 must not be counted. The stored praise stays the number 5.
    failed.status = 500;
    server.reply(kSave, failed);
    pressPraise(0);
    settleReplies();
    EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"5", "icon_good"}));
    EXPECT_EQ(screen->posts()[0]["praise"], 5);
}

// Whatever ends a praise request, a tap while it is out sends nothing and a tap after it sends again.
TEST_F(GrowthInteraVCTest, APraiseThatEndedBadlyGoesAgainOnTheNextTap) {
    ScriptedReply errorStatus = ScriptedReply::json(R"({"success":1})");
    errorStatus.status = 500;
    ScriptedReply page = ScriptedReply::json("<html>busy</html>");
    page.contentType = "text/html";
    ScriptedReply cut = ScriptedReply::json(R"({"success":1,"msg":"praised"})");
    cut.cutAfter = 8;
    // Four ways a praise request can end badly. timesOut marks the one that needs the clock moved
    // past the gateway's timeout before it ends.
    const struct {
        const char* name;
        ScriptedReply reply;
        bool timesOut;
    } endings[] = {{"time-out", ScriptedReply::silence(), true},
                   {"HTTP 500", errorStatus, false},
                   {"not JSON", page, false},
                   {"cut body", cut, false}};
    for (const auto& [name, reply, timesOut] : endings) {
        SCOPED_TRACE(name);
        // A fresh screen per case, so each starts from 5 and unpraised.
        open(feed({post("11", 0, 5, 0)}));
        const auto praiseButton = screen->grid()->viewWithTag(FeedPostView::kPraiseButtonTag);
        ASSERT_TRUE(praiseButton);
        // The server's log is not cleared between cases, so counts are taken relative to before.
        const std::size_t before = server.requestsFor(kSave).size();
        server.reply(kSave, reply);
        // Two taps back to back through the window; the second comes while the first request is
        // still out.
        support::tapThroughWindow(*praiseButton);
        support::tapThroughWindow(*praiseButton);
        // Waits until the first request reaches the server before any time is advanced.
        ASSERT_TRUE(waitUntil([&] { return server.requestsFor(kSave).size() == before + 1; }));
        if (timesOut)
            advance(SGGatewayApi::kTimeoutSeconds);
        settleReplies();
        EXPECT_EQ(server.requestsFor(kSave).size(), before + 1) << "one request while it was out";
        EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"5", "icon_good"}));
        // Dismisses any alerts the failure raised, so they cannot block the next tap.
        while (!platform::AlertPresenter::shared().visible().empty())
            platform::AlertPresenter::shared().pressButton("确定");

        // The retry succeeds and counts: 5 becomes 6.
        server.reply(kSave, ScriptedReply::json(R"({"success":1})"));
        support::tapThroughWindow(*praiseButton);
        settleReplies();
        EXPECT_EQ(server.requestsFor(kSave).size(), before + 2);
        EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"6", "icon_good_press"}));
    }
}

TEST_F(GrowthInteraVCTest, EachPraiseReplyChangesItsOwnPost) {
    // Post 12's praise is the text "-3". After praising it shows "-2", so text counts are parsed
    // as numbers.
    open(feed({post("11", 0, 5), post("12", 0, "-3")}));
    // One scripted reply answers both requests; a boolean success is accepted as well as 1.
    server.reply(kSave, ScriptedReply::json(R"({"success":true})"));
    pressPraise(0);
    pressPraise(1);
    // A second press while its request is out does nothing.
    pressPraise(1);
    settleReplies();
    // Two requests, not three, because the repeated press on post 12 was ignored.
    EXPECT_EQ(server.requestsFor(kSave).size(), 2u);
    EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"6", "icon_good_press"}));
    EXPECT_EQ(praiseShown(1), (std::pair<std::string, std::string>{"-2", "icon_good_press"}));
}

TEST_F(GrowthInteraVCTest, APraiseReplyForAPostThatIsGoneChangesNothing) {
    open(feed({post("11"), post("12")}));
    server.reply(kSave, ScriptedReply::json(R"({"success":1})"));
    // The praise goes out for post 12, at index 1.
    pressPraise(1);
    // The feed comes back without the post before the praise reply.
    kit::Json context = {{"apiReturnData", kit::Json::parse(feed({post("13")}))}};
    // Calls the feed handler directly with the reply under apiReturnData, so the rows change
    // before the praise reply arrives.
    screen->ReturnInfo(context);
    settleReplies();
    // Post 13 now sits at index 0. It stays at 5, so the reply is not applied by index.
    ASSERT_EQ(screen->posts().size(), 1u);
    EXPECT_EQ(screen->posts()[0]["praise"], 5);
    EXPECT_EQ(praiseShown(0), (std::pair<std::string, std::string>{"5", "icon_good"}));
}

TEST_F(GrowthInteraVCTest, FeedsOfTheWrongShapeShowNoData) {
    // Rows as an object, an empty array, a missing key, a top-level array and a text. Every one
    // shows the kNoData notice and no posts.
    for (const std::string reply :
         {R"({"rows":{"a":1}})", R"({"rows":[]})", R"({})", R"([1,2])", R"({"rows":"x"})"}) {
        SCOPED_TRACE(reply);
        open(reply);
        EXPECT_TRUE(postViews().empty());
        EXPECT_EQ(noticeTexts(*screen->view()), (std::vector<std::string>{GrowthInteraVC::kNoData}));
        // Pops back to the root so the next iteration's show starts clean.
        nav->popToRootViewController(false);
    }
    // Pictures that are not a text count as none.
    kit::Json odd = post("11");
    odd["imageurls"] = 12;
    kit::Json missing = post("12");
    missing.erase("imageurls");
    // The third row is the number 5, not an object.
    open(feed({odd, missing, 5}));
    ASSERT_EQ(postViews().size(), 3u);
    // A number and a missing key both give zero picture rows: 13 + 68 + 6.
    EXPECT_EQ(postViews()[0]->barTop(), 13 + 68 + 6);
    EXPECT_EQ(postViews()[1]->barTop(), 13 + 68 + 6);
    // A row that is no record shows empty and may be praised without harm.
    pressPraise(2);
    settleReplies();
    // The row is still the plain number 5 after the press.
    EXPECT_EQ(screen->posts()[2], 5);
}

TEST_F(GrowthInteraVCTest, AnEmptyFeedKeepsTheRefreshHeader) {
    open(feed({post("11"), post("12")}));
    ASSERT_TRUE(header());
    server.reply(kFeed, ScriptedReply::json(feed({})));
    header()->pull();
    settleReplies();
    EXPECT_TRUE(postViews().empty());
    ASSERT_TRUE(header()) << "the feed can be pulled again";
    server.reply(kFeed, ScriptedReply::json(feed({post("13")})));
    advance(1);
    header()->pull();
    settleReplies();
    EXPECT_EQ(postViews().size(), 1u);
}

TEST_F(GrowthInteraVCTest, WithoutAUserTheFeedCarriesNoUserAndPraiseSendsNothing) {
    // Clears the stored user, so the form below carries only page and rows.
    FuncPublic::SaveDefaultInfo(nullptr, StoreKey::kUser);
    open(feed({post("11")}));
    EXPECT_EQ(server.requestsFor(kFeed).back().formInOrder(), (Pairs{{"page", "1"}, {"rows", "100"}}));
    pressPraise(0);
    settleReplies();
    EXPECT_TRUE(server.requestsFor(kSave).empty());
}

TEST_F(GrowthInteraVCTest, APostOpensItsDetail) {
    open(feed({post("11"), post("12")}));
    auto icon =
        std::dynamic_pointer_cast<kit::Button>(postViews()[1]->viewWithTag(FeedPostView::kContentTag + 1));
    ASSERT_TRUE(icon);
    server.reply("CommentAction_getInteractonDetail.action",
                 ScriptedReply::json(R"({"interactionComments":[]})"));
    icon->sendActions(kit::ControlEvent::TouchUpInside);
    settleReplies();
    auto detail = std::dynamic_pointer_cast<GrowthDetailVC>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->post()["interactionid"], "12");
}

// A post without a head image asks the server for no picture: not the API's base address as one.
TEST_F(GrowthInteraVCTest, PostsWithoutAHeadImageFetchNoPicture) {
    kit::Json empty = post("12");
    // An empty text and a null iconurl are each checked.
    empty["iconurl"] = "";
    kit::Json none = post("13");
    none["iconurl"] = nullptr;
    open(feed({post("11"), empty, none}));
    ASSERT_EQ(postViews().size(), 3u);
    settleReplies();
    // Once everything settles, the feed is the only action the server has seen.
    for (const auto& request : server.requests())
        EXPECT_EQ(request.action, kFeed) << request.method << " " << request.path;
}

// However the detail was left (here it closes after a deletion while its picture viewer has the bar
// hidden), the feed and the next detail come with their bars: back, composer, share and delete.
TEST_F(GrowthInteraVCTest, TheFeedAndThePostShowTheirBarsWhateverHidThemBefore) {
    open(feed({post("11", 2)}));
    server.reply("CommentAction_getInteractonDetail.action",
                 ScriptedReply::json(R"({"userid":"7","interactionComments":[]})"));
    server.reply("InteractionAction_delInteraction.action",
                 ScriptedReply::json(R"({"success":1,"msg":"已删除"})"));
    auto detail = openFirstPost();
    ASSERT_TRUE(detail);
    kit::NavigationBar& bar = *nav->navigationBar();
    auto more = imageButton(bar, "icon_more");
    ASSERT_TRUE(more);
    support::tapThroughWindow(*more);
    // Chooses delete in the menu, then confirms it.
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("删除"));
    ASSERT_TRUE(platform::AlertPresenter::shared().pressButton("确定"));
    settleReplies();
    // Before the detail closes, the parent opens a picture.
    auto thumbnail = detail->view()->viewWithTag(GrowthDetailVC::kThumbnailTag);
    ASSERT_TRUE(thumbnail && !thumbnail->gestureRecognizers().empty());
    thumbnail->gestureRecognizers().front()->fire();
    runPending();
    ASSERT_TRUE(nav->isNavigationBarHidden());
    // Lets the detail close and any remaining replies settle.
    advance(1);
    settleReplies();

    ASSERT_EQ(nav->topViewController(), screen);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    // Back to the feed with the bar shown again, carrying the back and composer buttons.
    EXPECT_TRUE(imageButton(bar, "arrow_left"));
    EXPECT_TRUE(imageButton(bar, "icon_takephoto"));

    detail = openFirstPost();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(imageButton(bar, "icon_more"));
    // Converting against nullptr gives window coordinates, compared with the screen height.
    const kit::Rect input = detail->inputBar()->convertRect(detail->inputBar()->bounds(), nullptr);
    EXPECT_EQ(input.y + input.height, kit::Application::shared().mainScreenBounds().height)
        << "the input bar lies on the foot of the screen";
}

} // namespace
