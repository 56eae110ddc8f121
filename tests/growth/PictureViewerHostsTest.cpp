#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "growth/FeedPostView.h"
#include "growth/GrowthDetailVC.h"
#include "growth/GrowthInteraVC.h"
#include "growth/PictureViewer.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "support/ScreenServerTest.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using support::ScriptedReply;

enum class Host { Feed, Detail };

// The viewer as the feed and the post detail open it: a finger taps a thumbnail through the window.
class PictureViewerHostsTest : public support::ScreenServerTest {
protected:
    PictureViewerHostsTest() {
        runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
        FuncPublic::SaveDictionary({{"userid", "7"}}, StoreKey::kUser);
    }

    // Shows the host with one post of `pictures` pictures and opens the viewer on picture `index`.
    PictureViewer* open(Host host, int pictures, int index) {
        std::string urls;
        for (int p = 0; p < pictures; ++p)
            urls += "p" + std::to_string(p) + ".jpg;";
        const kit::Json post = {{"interactionid", "41"}, {"nickname", "妈妈"},
                                {"content", "今天"},     {"imageurls", urls},
                                {"commentcount", 0},     {"praise", 0},
                                {"orNotPraise", 0},      {"createdatetime", "2026-12-01"}};
        kit::ViewPtr thumbnail;
        PictureViewer* viewer = nullptr;
        if (host == Host::Feed) {
            server.reply("InteractionAction_findInteractions.action",
                         ScriptedReply::json(kit::Json{{"rows", {post}}}.dump()));
            auto feed = show(std::make_shared<GrowthInteraVC>());
            settleReplies();
            thumbnail = feed->view()->viewWithTag(FeedPostView::kThumbnailTagStep + index);
            viewer = feed->pictureViewer();
        } else {
            server.reply("CommentAction_getInteractonDetail.action",
                         ScriptedReply::json(R"({"userid":"7","interactionComments":[]})"));
            auto detail = std::make_shared<GrowthDetailVC>();
            detail->set_Date(post);
            detail->initView();
            show(detail);
            settleReplies();
            thumbnail = detail->view()->viewWithTag(GrowthDetailVC::kThumbnailTag + index);
            viewer = detail->pictureViewer();
        }
        EXPECT_TRUE(thumbnail && viewer);
        if (!thumbnail || !viewer)
            return nullptr;
        support::tapThroughWindow(*thumbnail);
        advance(1);
        return viewer;
    }
};

// Whatever way a finger drags a picture, slowly or flung, past the strip's ends or over a lone picture,
// the viewer stays open on the picture it showed; a tap then closes it. In the feed and in the detail.
TEST_F(PictureViewerHostsTest, ADragKeepsTheViewerOpenAndATapClosesIt) {
    struct Case {
        const char* what;
        int pictures;
        int index;
        kit::Point distance;
    };
    const Case cases[] = {
        {"right on the first", 3, 0, {150, 0}},      {"left on the last", 3, 2, {-150, 0}},
        {"down on the middle", 3, 1, {0, 150}},      {"left on a lone picture", 1, 0, {-150, 0}},
        {"right on a lone picture", 1, 0, {150, 0}}, {"up on a lone picture", 1, 0, {0, -150}},
    };
    for (const Host host : {Host::Feed, Host::Detail})
        for (const Case& c : cases)
            for (const double seconds : {0.0, 0.05}) {
                SCOPED_TRACE(std::string(host == Host::Feed ? "feed: " : "detail: ") + c.what +
                             (seconds > 0 ? ", flung" : ", slow"));
                PictureViewer* viewer = open(host, c.pictures, c.index);
                ASSERT_TRUE(viewer);
                const std::string counter = PictureViewer::counterText(c.index, c.pictures);
                ASSERT_EQ(viewer->pages()->text(), counter);
                support::WindowFinger finger(*window);
                finger.drag({160, 300}, c.distance, seconds);
                advance(1);
                EXPECT_EQ(viewer->scrollPanel()->alpha(), 1);
                EXPECT_TRUE(nav->isNavigationBarHidden());
                EXPECT_EQ(viewer->pages()->text(), counter);
                EXPECT_EQ(viewer->myScrollView()->contentOffset().x, c.index * PictureViewer::kPageWidth);

                finger.tap({160, 300});
                advance(1);
                EXPECT_EQ(viewer->scrollPanel()->alpha(), 0);
                EXPECT_FALSE(nav->isNavigationBarHidden());
            }
}

// A finger that went past the slop and came back near where it went down, where nothing scrolls that way,
// lifts from no tap: the viewer stays open.
TEST_F(PictureViewerHostsTest, AFingerThatCameBackBeforeLiftingTapsNothing) {
    struct Case {
        const char* what;
        int pictures;
        int index;
        kit::Point away;
    };
    const Case cases[] = {{"along a lone picture", 1, 0, {40, 0}},
                          {"down the middle of three", 3, 1, {0, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureViewer* viewer = open(Host::Feed, c.pictures, c.index);
        ASSERT_TRUE(viewer);
        support::WindowFinger finger(*window);
        finger.down({160, 300});
        finger.moveTo({160 + c.away.x, 300 + c.away.y});
        finger.moveTo({162, 302});
        finger.up();
        advance(1);
        EXPECT_EQ(viewer->scrollPanel()->alpha(), 1);
        EXPECT_TRUE(nav->isNavigationBarHidden());

        finger.tap({160, 300});
        advance(1);
        EXPECT_EQ(viewer->scrollPanel()->alpha(), 0);
    }
}

} // namespace
