/*
 * Tests the helpers that load a web image into an image view through the shared web image cache,
 * against a local scripted image server. setImageWithURL shows the placeholder at once, then the
 * downloaded or cached image. A later call for the same view supersedes an earlier load, an empty
 * or non-web address loads nothing, and cancelCurrentImageLoad or the view's destruction ends a
 * load. An optional action runs once the picture shows. Blue marks the placeholder; red and green
 * mark served images. The last test checks that a decoded image keeps only the pixels its view
 * displays for its content mode.
 */
#include "platform/ImageViewWebImage.h"

#include "kit/ActivityIndicator.h"
#include "platform/WebImageCache.h"
#include "support/WebImageServerTest.h"

#include <filesystem>

namespace {

class ImageViewWebImageTest : public support::WebImageServerTest {
protected:
    // Reduces the view's current image to one colour so that tests compare images by colour.
    kit::Color shown() const { return colorOf(view->image()); }

    std::shared_ptr<kit::ImageView> view = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 40, 40});
};

TEST_F(ImageViewWebImageTest, PlaceholderFirstThenTheDownloadedImage) {
    const std::string url = serveImage("head.png", kRed);
    platform::ImageViewWebImage::setImageWithURL(view, url, placeholder(), 0);
    // The placeholder is set inside the call, before any network reply.
    EXPECT_EQ(shown(), kBlue);
    ASSERT_TRUE(waitUntil([&] { return shown() == kRed; }));
    // The server was asked once for the image.
    EXPECT_EQ(server.requestCount(), 1u);
}

// The first load's reply comes before or after the second's; either way only the second shows.
class ImageViewTwoLoadsTest : public ImageViewWebImageTest,
                              public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ImageViewTwoLoadsTest, OnlyTheSecondOfTwoLoadsShows) {
    // Each pair gives the reply delays in milliseconds for the first and the second load, so
    // either reply can arrive first.
    const auto [firstDelay, secondDelay] = GetParam();
    const std::string first = serveImage("first.png", kRed, std::chrono::milliseconds(firstDelay));
    const std::string second = serveImage("second.png", kGreen, std::chrono::milliseconds(secondDelay));
    platform::ImageViewWebImage::setImageWithURL(view, first, placeholder());
    // Waiting until the first request has arrived puts it on the wire before the second call
    // supersedes it.
    ASSERT_TRUE(untilRequested(1));

    platform::ImageViewWebImage::setImageWithURL(view, second, placeholder());
    // The second call puts the placeholder back at once.
    EXPECT_EQ(shown(), kBlue);
    bool firstShown = false;
    ASSERT_TRUE(waitUntil([&] {
        // Each poll notes whether red ever showed, since a brief flash of the first image would
        // otherwise pass unseen.
        firstShown = firstShown || shown() == kRed;
        return shown() == kGreen;
    }));
    // Lets the slower reply arrive too, so a late first image would have replaced green before the
    // final checks.
    settle();
    EXPECT_FALSE(firstShown);
    EXPECT_EQ(shown(), kGreen);
}

INSTANTIATE_TEST_SUITE_P(ReplyOrder, ImageViewTwoLoadsTest,
                         ::testing::Values(std::pair{0, 300}, std::pair{300, 0}));

TEST_F(ImageViewWebImageTest, NoWebAddressShowsThePlaceholderAndLoadsNothing) {
    for (const std::string& address : addressesOffTheWeb()) {
        SCOPED_TRACE(address);
        platform::ImageViewWebImage::setImageWithURL(view, address, placeholder());
        EXPECT_EQ(shown(), kBlue);
        // The address registers no load for the view in the shared cache.
        EXPECT_FALSE(platform::WebImageCache::shared().isLoading(view.get()));
    }
    settle();
    EXPECT_EQ(shown(), kBlue);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ImageViewWebImageTest, NoAddressCancelsTheEarlierLoad) {
    const std::string url = serveImage("head.png", kRed, std::chrono::milliseconds(100));
    platform::ImageViewWebImage::setImageWithURL(view, url, placeholder());
    ASSERT_TRUE(untilRequested(1));
    // An empty address with no placeholder clears the view to no image.
    platform::ImageViewWebImage::setImageWithURL(view, "");
    EXPECT_EQ(view->image(), nullptr);
    settle();
    // Even after the delayed reply could have arrived, the view stays empty.
    EXPECT_EQ(view->image(), nullptr);
}

TEST_F(ImageViewWebImageTest, FailedLoadKeepsThePlaceholder) {
    support::ScriptedReply missing;
    missing.status = 404;
    const std::string url = serve("head.png", missing);
    platform::ImageViewWebImage::setImageWithURL(view, url, placeholder());
    // A 404 ends the load without replacing the placeholder.
    ASSERT_TRUE(waitUntil([&] { return !platform::WebImageCache::shared().isLoading(view.get()); }));
    EXPECT_EQ(shown(), kBlue);
}

TEST_F(ImageViewWebImageTest, CachedAddressMakesNoRequestAndShowsAtOnce) {
    const std::string url = serveImage("head.png", kRed);
    platform::ImageViewWebImage::setImageWithURL(view, url, placeholder());
    ASSERT_TRUE(waitUntil([&] { return shown() == kRed; }));

    auto other = std::make_shared<kit::ImageView>();
    platform::ImageViewWebImage::setImageWithURL(other, url, placeholder());
    // Another view given the same address gets the red image during the call, from the cache.
    EXPECT_EQ(colorOf(other->image()), kRed);
    settle();
    // The second view's image came without a second request.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageViewWebImageTest, CancelCurrentImageLoadKeepsWhatIsShown) {
    const std::string url = serveImage("head.png", kRed, std::chrono::milliseconds(100));
    platform::ImageViewWebImage::setImageWithURL(view, url, placeholder());
    ASSERT_TRUE(untilRequested(1));
    // Cancelling keeps the placeholder; the delayed reply is not shown when it arrives.
    platform::ImageViewWebImage::cancelCurrentImageLoad(*view);
    settle();
    EXPECT_EQ(shown(), kBlue);
}

// The target learns of each delivery once the picture shows, from the network and from memory alike.
TEST_F(ImageViewWebImageTest, TheTargetsActionRunsOnceThePictureShows) {
    const std::string url = serveImage("photo.png", kRed);
    std::vector<kit::Color> seen;
    const auto action = [&] { seen.push_back(shown()); };
    platform::ImageViewWebImage::setImageWithURL(view, url, nullptr, action);
    // The action waits for the picture and does not run inside the call.
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    auto second = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 40, 40});
    platform::ImageViewWebImage::setImageWithURL(second, url, nullptr,
                                                 [&] { seen.push_back(colorOf(second->image())); });
    settle();
    // The cached delivery also ran its own action, with the second view already showing red.
    EXPECT_EQ(seen, (std::vector<kit::Color>{kRed, kRed}));
    EXPECT_EQ(server.requestCount(), 1u);
}

// A view that goes (its screen closed) while its picture is on the wire ends its load: what arrives for it
// is neither decoded nor kept.
TEST_F(ImageViewWebImageTest, ViewGoneBeforeTheImageArrives) {
    const std::string url = serveImage("head.png", kRed, std::chrono::milliseconds(50));
    platform::ImageViewWebImage::setImageWithURL(view, url, placeholder());
    ASSERT_TRUE(untilRequested(1));
    // A raw pointer kept only as an identity to ask the cache about after the view is destroyed.
    const kit::ImageView* gone = view.get();
    // Dropping the only owner destroys the view while the reply is held back by 50 ms.
    view.reset();
    settle();
    auto& cache = platform::WebImageCache::shared();
    EXPECT_FALSE(cache.isLoading(gone));
    // No decoding or other cache work is left running for the dropped view.
    EXPECT_EQ(cache.workingCount(), 0u);
    EXPECT_TRUE(!std::filesystem::exists(cache.folder()) || std::filesystem::is_empty(cache.folder()))
        << "nothing decoded and kept on disk";
}

// stoped finds the activity indicator tagged 123 among the view's descendants, here two levels
// down, and stops it.
TEST(ImageViewStopedTest, StopsTheTaggedSpinnerInside) {
    auto view = std::make_shared<kit::ImageView>();
    auto holder = std::make_shared<kit::View>();
    auto spinner = std::make_shared<kit::ActivityIndicator>();
    spinner->setTag(123);
    holder->addSubview(spinner);
    view->addSubview(holder);
    spinner->startAnimating();

    platform::ImageViewWebImage::stoped(*view);
    EXPECT_FALSE(spinner->isAnimating());
    // A temporary view with no subviews, so there is nothing to stop.
    platform::ImageViewWebImage::stoped(kit::ImageView()); // none inside: nothing happens
}

} // namespace

namespace {

// A photo of 400 x 200 pixels in a view of 40 x 40 points: twice the points at most, as the view shows it.
TEST_F(ImageViewWebImageTest, TheImageKeepsThePixelsItsViewShows) {
    support::ScriptedReply photo;
    // One 400 by 200 pixel red PNG serves every case.
    const auto png = kit::Image::filled(kRed, {400, 200})->encodePng();
    photo.body.assign(png.begin(), png.end());
    photo.contentType = "image/png";
    const std::string url = serve("photo.png", photo);
    struct Case {
        kit::ContentMode mode;
        int expectedWidth;
        int expectedHeight;
    };
    // The view is 40 points square and images keep at most 80 pixels a side. Fill covers the view,
    // so the short side 200 becomes 80, giving 160 by 80, and ScaleToFill gives the same; Fit maps
    // the long side 400 to 80, giving 80 by 40; Center shows pixels unscaled and keeps all 400 by
    // 200.
    const Case cases[]{{kit::ContentMode::ScaleAspectFill, 160, 80},
                       {kit::ContentMode::ScaleToFill, 160, 80},
                       {kit::ContentMode::ScaleAspectFit, 80, 40},
                       {kit::ContentMode::Center, 400, 200}};
    for (const Case& c : cases) {
        // A fresh view for each case, so no earlier image or load carries over.
        auto shown = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 40, 40});
        shown->setContentMode(c.mode);
        platform::ImageViewWebImage::setImageWithURL(shown, url);
        ASSERT_TRUE(waitUntil([&] { return shown->image() != nullptr; }));
        EXPECT_EQ(shown->image()->pixelWidth(), c.expectedWidth) << static_cast<int>(c.mode);
        EXPECT_EQ(shown->image()->pixelHeight(), c.expectedHeight) << static_cast<int>(c.mode);
        // The point size stays 400 by 200 whatever the pixel count, so layout is unchanged.
        EXPECT_NEAR(shown->image()->size().width, 400, 1e-9) << static_cast<int>(c.mode);
        EXPECT_NEAR(shown->image()->size().height, 200, 1e-9) << static_cast<int>(c.mode);
    }
}

} // namespace
