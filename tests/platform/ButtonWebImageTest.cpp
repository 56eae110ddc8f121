/*
 * Tests loading a web image into a button against a local image server. While loading, the button
 * shows the placeholder with a centred spinner; on delivery the image replaces the placeholder and
 * the spinner is removed. The shared web image cache serves repeated addresses without a request
 * and tracks which button is loading. The tests use both to check cached, failed, non-web and
 * overlapping loads.
 */
#include "platform/ButtonWebImage.h"

#include "kit/ActivityIndicator.h"
#include "platform/WebImageCache.h"
#include "support/WebImageServerTest.h"

namespace {

class ButtonWebImageTest : public support::WebImageServerTest {
protected:
    // Reads the colour of the button's normal-state image, which is blue for the placeholder.
    kit::Color shown() const { return colorOf(button->image(kit::ControlState::Normal)); }
    std::vector<std::shared_ptr<kit::ActivityIndicator>> spinners() const {
        std::vector<std::shared_ptr<kit::ActivityIndicator>> found;
        for (const auto& subview : button->subviews())
            if (auto spinner = std::dynamic_pointer_cast<kit::ActivityIndicator>(subview))
                found.push_back(spinner);
        return found;
    }

    std::shared_ptr<kit::Button> button = std::make_shared<kit::Button>(kit::Rect{10, 20, 100, 80});
};

TEST_F(ButtonWebImageTest, PlaceholderAndCentredSpinnerWhileLoading) {
    // The reply is held for 100 ms so the loading state can be seen.
    const std::string url = serveImage("head.png", kRed, std::chrono::milliseconds(100));
    platform::ButtonWebImage::setImageWithURL(button, url, placeholder());
    EXPECT_EQ(shown(), kBlue);
    ASSERT_EQ(spinners().size(), 1u);
    const auto spinner = spinners()[0];
    // The 70-point spinner is centred in the 100 by 80 button: (100 − 70) / 2 = 15 across and (80
    // − 70) / 2 = 5 down.
    EXPECT_EQ(spinner->frame(), (kit::Rect{15, 5, 70, 70}));
    EXPECT_EQ(spinner->tag(), 123);
    EXPECT_EQ(spinner->color(), kit::Color::black());
    EXPECT_TRUE(spinner->isAnimating());
}

TEST_F(ButtonWebImageTest, DeliveryRemovesTheSpinnerAndShowsTheImage) {
    const std::string url = serveImage("head.png", kRed);
    platform::ButtonWebImage::setImageWithURL(button, url, placeholder(), 0);
    ASSERT_TRUE(waitUntil([&] { return shown() == kRed; }));
    EXPECT_TRUE(spinners().empty());
    EXPECT_EQ(button->alpha(), 1);
}

TEST_F(ButtonWebImageTest, CachedImageComesWithoutRequestAndStillFadesIn) {
    const std::string url = serveImage("head.png", kRed);
    platform::ButtonWebImage::setImageWithURL(button, url, placeholder());
    ASSERT_TRUE(waitUntil([&] { return shown() == kRed; }));

    auto other = std::make_shared<kit::Button>(kit::Rect{0, 0, 70, 70});
    platform::ButtonWebImage::setImageWithURL(other, url, placeholder());
    // A cached address is applied at once, with no spinner and full alpha, and the server still
    // sees only one request.
    EXPECT_EQ(colorOf(other->image(kit::ControlState::Normal)), kRed);
    EXPECT_TRUE(other->subviews().empty());
    EXPECT_EQ(other->alpha(), 1);
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ButtonWebImageTest, NoWebAddressNoLoadNoSpinner) {
    // Addresses that are not web addresses leave the placeholder and start neither a load nor a
    // spinner.
    for (const std::string& address : addressesOffTheWeb()) {
        SCOPED_TRACE(address);
        platform::ButtonWebImage::setImageWithURL(button, address, placeholder());
        EXPECT_EQ(shown(), kBlue);
        EXPECT_TRUE(spinners().empty());
        EXPECT_FALSE(platform::WebImageCache::shared().isLoading(button.get()));
    }
    settle();
    EXPECT_EQ(shown(), kBlue);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ButtonWebImageTest, FailedLoadKeepsThePlaceholderAndTheSpinnerTurning) {
    support::ScriptedReply missing;
    missing.status = 404;
    const std::string url = serve("head.png", missing);
    platform::ButtonWebImage::setImageWithURL(button, url, placeholder());
    ASSERT_TRUE(waitUntil([&] { return !platform::WebImageCache::shared().isLoading(button.get()); }));
    EXPECT_EQ(shown(), kBlue);
    // After a 404 the placeholder stays and the spinner keeps turning.
    ASSERT_EQ(spinners().size(), 1u);
    EXPECT_TRUE(spinners()[0]->isAnimating());

    // The next load takes the old spinner away.
    platform::ButtonWebImage::setImageWithURL(button, serveImage("other.png", kGreen), placeholder());
    EXPECT_EQ(spinners().size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return shown() == kGreen; }));
    EXPECT_TRUE(spinners().empty());
}

TEST_F(ButtonWebImageTest, OnlyTheSecondOfTwoLoadsShowsAndOneSpinnerTurns) {
    const std::string first = serveImage("first.png", kRed, std::chrono::milliseconds(300));
    const std::string second = serveImage("second.png", kGreen);
    platform::ButtonWebImage::setImageWithURL(button, first, placeholder());
    // Waits until the first, slow request is in flight before starting the second.
    ASSERT_TRUE(untilRequested(1));
    platform::ButtonWebImage::setImageWithURL(button, second, placeholder());
    EXPECT_EQ(spinners().size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return shown() == kGreen; }));
    // Waiting past the first reply's 300 ms delay shows that its late image does not replace the
    // second.
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(shown(), kGreen);
    EXPECT_TRUE(spinners().empty());
}

TEST_F(ButtonWebImageTest, ButtonTaggedLikeTheSpinnerKeepsItsPlace) {
    auto superview = std::make_shared<kit::View>();
    superview->addSubview(button);
    // The button carries the spinner's tag 123; after delivery it must still be in its superview,
    // with only the spinner gone.
    button->setTag(123);
    platform::ButtonWebImage::setImageWithURL(button, serveImage("head.png", kRed), placeholder());
    ASSERT_TRUE(waitUntil([&] { return shown() == kRed; }));
    EXPECT_EQ(button->superview(), superview.get());
    EXPECT_TRUE(spinners().empty());
}

} // namespace
