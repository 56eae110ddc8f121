/*
 * Tests PictureFit, the geometry that places a picture whole on a 320 × 568 page and sets its
 * maximum zoom, and PictureViewer, the full-screen strip of pages opened from a row of thumbnails.
 * The fixture shows a host view controller holding a post view with three tagged thumbnails, one
 * portrait and two landscape. It opens the viewer on one of them through Tapped, passing a
 * callback that maps an index back to its thumbnail. Tests find the strip's pages by their x
 * offset and run animations to their end by advancing the clock.
 */
#include "growth/PictureViewer.h"

#include "growth/ImgScrollView.h"
#include "growth/PictureFit.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/TouchTrace.h"
#include "support/ScreenServerTest.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a width × height RGBA image, four bytes per pixel, with every byte set to the same value,
// so only its size matters.
kit::ImagePtr picture(int width, int height) {
    return std::make_shared<kit::Image>(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 90));
}

// Landscape and portrait pictures on the 320 × 568 page, and one just like the page.
TEST(PictureFitTest, FitsWholeAndZoomsToFillTheOtherWay) {
    struct Case {
        kit::Size picture;
        kit::Rect rect;
        double maximumZoom;
    };
    // 640 × 480 scales by 320/640 = 0.5 to 320 × 240, centred at y = (568 − 240)/2 = 164, and may
    // zoom by 568/240 to fill the height. 300 × 1136 scales by 568/1136 = 0.5 to 150 × 568 at x =
    // 160 − 75 = 85, and may zoom by 320/150 to fill the width.
    const std::vector<Case> cases = {
        {{640, 480}, {0, 164, 320, 240}, 568.0 / 240},
        {{300, 1136}, {160 - 75, 0, 150, 568}, 320.0 / 150},
        {{320, 568}, {0, 0, 320, 568}, 1},
    };
    for (const Case& c : cases) {
        const PictureFit fit = PictureFit::fit(c.picture, {320, 568});
        EXPECT_NEAR(fit.rect.x, c.rect.x, 1e-4);
        EXPECT_NEAR(fit.rect.y, c.rect.y, 1e-4);
        EXPECT_NEAR(fit.rect.width, c.rect.width, 1e-4);
        EXPECT_NEAR(fit.rect.height, c.rect.height, 1e-4);
        EXPECT_NEAR(fit.maximumZoomScale, c.maximumZoom, 1e-4);
    }
}

// A picture of zero width or height counts as no picture, just as a null pointer does.
TEST(PictureFitTest, AnEmptyPictureIsNoPicture) {
    EXPECT_FALSE(PictureFit::hasPixels(nullptr));
    EXPECT_FALSE(PictureFit::hasPixels(picture(0, 10)));
    EXPECT_FALSE(PictureFit::hasPixels(picture(10, 0)));
    EXPECT_TRUE(PictureFit::hasPixels(picture(1, 1)));
}

class PictureViewerTest : public support::ScreenServerTest {
protected:
    PictureViewerTest() {
        // The host is shown first. The viewer's panel then ends up first among the host's
        // subviews, beneath the post added after it.
        show(host);
        viewer = std::make_unique<PictureViewer>(*host);
        post = std::make_shared<kit::View>(kit::Rect{0, 100, 320, 300});
        host->view()->addSubview(post);
        for (int i = 0; i < 3; ++i) {
            // Thumbnails 100 points wide sit 107 points apart from x = 3, in a post whose frame
            // starts at y = 100. Thumbnail 1 therefore lies at (110, 150) in host coordinates.
            auto thumbnail = std::make_shared<kit::ImageView>(kit::Rect{i * 107.0 + 3, 50, 100, 100});
            thumbnail->setImage(i == 1 ? picture(300, 1136) : picture(640, 480));
            // Tags of 10000 + i let thumbnail(i) find each one again; the callback handed to
            // Tapped relies on the same lookup.
            thumbnail->setTag(10000 + i);
            post->addSubview(thumbnail);
        }
    }
    std::shared_ptr<kit::ImageView> thumbnail(int i) {
        return std::dynamic_pointer_cast<kit::ImageView>(post->viewWithTag(10000 + i));
    }
    void open(int index) {
        viewer->Tapped(*thumbnail(index), index, 3, [this](int i) { return thumbnail(i); });
    }
    // Every subview of the strip is cast to a page; a subview of any other kind would show up as a
    // null entry.
    std::vector<ImgScrollView*> pages() const {
        std::vector<ImgScrollView*> pages;
        for (const auto& subview : viewer->myScrollView()->subviews())
            pages.push_back(dynamic_cast<ImgScrollView*>(subview.get()));
        return pages;
    }
    // Pages are found by frame x, which is index × 320, rather than by their order among the
    // subviews.
    ImgScrollView* pageAt(int index) const {
        for (ImgScrollView* page : pages())
            if (page->frame().x == index * 320.0)
                return page;
        return nullptr;
    }

    std::shared_ptr<kit::ViewController> host = std::make_shared<kit::ViewController>();
    std::unique_ptr<PictureViewer> viewer;
    std::shared_ptr<kit::View> post;
};

TEST_F(PictureViewerTest, ClosedItIsInvisibleBeneathTheHostsViews) {
    EXPECT_EQ(viewer->scrollPanel()->alpha(), 0);
    EXPECT_EQ(viewer->markView()->alpha(), 0);
    // Closed, the panel lies beneath all of the host's views, and the strip's content is already
    // three 320-point pages wide.
    EXPECT_EQ(host->view()->subviews().front(), viewer->scrollPanel());
    EXPECT_EQ(viewer->myScrollView()->contentSize(), (kit::Size{960, 568}));
    EXPECT_EQ(viewer->pages()->frame(), (kit::Rect{0, 568 - 52 + FuncPublic::IosPosChange(), 320, 28}));
}

TEST_F(PictureViewerTest, TheTappedPictureGrowsFromItsThumbnailBesideTheOthers) {
    open(1);
    EXPECT_EQ(viewer->scrollPanel()->alpha(), 1);
    // Opening raises the panel above the host's views and hides the navigation bar. For index 1
    // the counter reads 2/3 and the strip rests at x = 320.
    EXPECT_EQ(host->view()->subviews().back(), viewer->scrollPanel());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(viewer->pages()->text(), "2/3");
    EXPECT_EQ(viewer->myScrollView()->contentOffset().x, 320);
    EXPECT_EQ(viewer->myScrollView()->contentSize(), (kit::Size{960, 568}));
    ASSERT_EQ(pages().size(), 3u);
    ImgScrollView* tapped = pageAt(1);
    ASSERT_TRUE(tapped);
    // Before the animation runs, the tapped picture takes its thumbnail's frame in host
    // coordinates, while the other pages are already fitted.
    EXPECT_EQ(tapped->imgView()->frame(), (kit::Rect{110, 150, 100, 100}));
    EXPECT_EQ(pageAt(0)->imgView()->frame(), (kit::Rect{0, 164, 320, 240}));
    EXPECT_NEAR(pageAt(0)->maximumZoomScale(), 568.0 / 240, 1e-4);
    EXPECT_NEAR(tapped->maximumZoomScale(), 320.0 / 150, 1e-4);
    // Once the growth animation has run, the picture has its fitted frame and the mark view is
    // fully shown.
    advance(0.1);
    advance(0.4);
    EXPECT_EQ(tapped->imgView()->frame(), (kit::Rect{85, 0, 150, 568}));
    EXPECT_EQ(viewer->markView()->alpha(), 1);
}

// A thumbnail holds its picture reduced to 100 points; each page loads the picture again at the page's
// size, and one whose picture cannot be loaded keeps the thumbnail's.
TEST_F(PictureViewerTest, APageShowsItsPictureAtThePagesSize) {
    // Page 0's URL serves a 1280 × 960 PNG; page 1's URL has no scripted reply.
    support::ScriptedReply picture;
    const auto png = kit::Image::filled(kit::Color::white(), {1280, 960})->encodePng();
    picture.body.assign(png.begin(), png.end());
    picture.contentType = "image/png";
    server.reply("/pictures/0.png", picture);
    const std::string missing = server.root() + "/pictures/missing.png";
    viewer->Tapped(*thumbnail(0), 0, 3, [this](int i) { return thumbnail(i); },
                   {server.root() + "/pictures/0.png", missing});
    // The load completes asynchronously, so the test waits for the full-size image. The fitted
    // frame stays 320 × 240 because 1280 × 960 has the same shape as 640 × 480.
    ASSERT_TRUE(waitUntil([&] { return pageAt(0)->imgView()->image()->pixelWidth() == 1280; }));
    advance(1);
    EXPECT_EQ(pageAt(0)->imgView()->frame(), (kit::Rect{0, 164, 320, 240}));
    // Page 1 keeps the very image object its thumbnail holds.
    EXPECT_EQ(pageAt(1)->imgView()->image(), thumbnail(1)->image());
}

// A finger dragging across a page turns it (short of a page, and a whole page); the viewer stays open,
// and swiping back two pages shows the first picture's count.
TEST_F(PictureViewerTest, AFingerPagesThroughThePicturesAndTheViewerStaysOpen) {
    open(0);
    advance(1);
    support::WindowFinger finger(*window);
    // A drag of −200 goes past half a page, so the strip lands on the next page. Each whole-page
    // drag moves one page, and two rightward drags come back to the first picture.
    const std::pair<double, std::string> drags[] = {{-200, "2/3"}, {-320, "3/3"}, {320, "2/3"}, {320, "1/3"}};
    for (const auto& [dx, counter] : drags) {
        finger.drag({200, 300}, {dx, 0});
        advance(1);
        EXPECT_EQ(viewer->pages()->text(), counter) << "after a drag by " << dx;
        EXPECT_EQ(viewer->scrollPanel()->alpha(), 1) << "after a drag by " << dx;
    }
    EXPECT_EQ(viewer->currentIndex(), 0);
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

TEST_F(PictureViewerTest, ATapShrinksThePictureBackToItsThumbnailAtZoomOne) {
    open(0);
    advance(1);
    ImgScrollView* page = pageAt(0);
    ASSERT_TRUE(page);
    // pinch reports whether the zoom took. A zoom of 2 lies within this landscape page's maximum
    // of 568/240.
    ASSERT_TRUE(page->pinch(2));
    EXPECT_EQ(page->zoomScale(), 2);
    // take() empties the shared trace, so the next take() returns only what the tap recorded.
    kit::TouchTrace::shared().take();
    const std::string tapped = "tapped " + page->describe();
    support::WindowFinger(*window).tap({160, 300});
    // What the shell prints of the tap: the page took it.
    EXPECT_EQ(kit::TouchTrace::shared().take(), std::vector<std::string>{tapped});
    // The tap at once shows the navigation bar, resets zoom to 1 and sends the picture back to
    // thumbnail 0's frame at (3, 150). The panel then fades out over the next half second.
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_EQ(page->zoomScale(), 1);
    EXPECT_EQ(page->imgView()->frame(), (kit::Rect{3, 150, 100, 100}));
    EXPECT_EQ(viewer->markView()->alpha(), 0);
    advance(0.5);
    EXPECT_EQ(viewer->scrollPanel()->alpha(), 0);
}

// While zoomed, a picture narrower than the page stays centred across it.
TEST_F(PictureViewerTest, ZoomingKeepsThePictureCentred) {
    open(1);
    advance(1);
    ImgScrollView* page = pageAt(1);
    ASSERT_TRUE(page->pinch(1.5));
    // At zoom 1.5 the portrait picture is 225 wide, still narrower than the 320-point page, so its
    // centre stays at x = 160. Its height of 852 puts the centre at y = 426.
    EXPECT_NEAR(page->imgView()->center().x, 160, 1e-6);
    EXPECT_NEAR(page->imgView()->center().y, 568 * 1.5 / 2, 1e-6);
}

TEST(PictureViewerCountTest, PicturesAreThePiecesButTheLast) {
    // The count is the number of ';'-separated pieces minus the last. "a.jpg;" counts 1, and in
    // "a.jpg;b.jpg" the piece after the final ';' is dropped, leaving 1.
    EXPECT_EQ(PictureViewer::pictureCount(""), 0);
    EXPECT_EQ(PictureViewer::pictureCount("a.jpg;"), 1);
    EXPECT_EQ(PictureViewer::pictureCount("a.jpg;b.jpg;c.jpg;"), 3);
    EXPECT_EQ(PictureViewer::pictureCount("a.jpg;b.jpg"), 1);
}

// A strip resting past half a page counts the next page.
TEST(PictureViewerCountTest, TheCounterRoundsTheOffsetToTheNearestPage) {
    kit::ScrollView strip(kit::Rect{0, 0, 320, 568});
    strip.setContentSize({960, 568});
    // The page is offset / 320 rounded to the nearest page: 159 gives 0, 160 gives 1, 479 gives 1
    // and 480 gives 2.
    const std::vector<std::pair<double, int>> cases = {{0, 0},   {159, 0}, {160, 1}, {320, 1},
                                                       {479, 1}, {480, 2}, {640, 2}};
    for (const auto& [offset, page] : cases) {
        strip.setContentOffset({offset, 0});
        EXPECT_EQ(PictureViewer::pageOf(strip), page) << offset;
        // The counter is one-based, so page 0 of 3 reads "1/3".
        EXPECT_EQ(PictureViewer::counterText(page, 3), std::to_string(page + 1) + "/3");
    }
}

} // namespace
