/*
 * Checks the in-memory image cache: its byte limit, dropping the least recently used entry,
 * replacement, removal, and whether a copy reduced for one shown box may serve another. Each image
 * is a 2 x 2 black picture that counts as 16 bytes.
 */
#include "platform/WebImageMemoryCache.h"

#include <gtest/gtest.h>

namespace {

// 2 x 2 pixels: 16 bytes.
kit::ImagePtr smallImage() {
    return kit::Image::filled(kit::Color::black(), {2, 2});
}

TEST(WebImageMemoryCacheTest, DropsTheLeastRecentlyUsedToStayWithinTheLimit) {
    // A limit of 48 bytes holds exactly three of the 16-byte images.
    platform::WebImageMemoryCache cache(48);
    cache.store("a", smallImage());
    cache.store("b", smallImage());
    cache.store("c", smallImage());
    ASSERT_NE(cache.find("a"), nullptr); // "b" is now the least recently used
    // Storing a fourth image would make 64 bytes, so "b" is dropped.
    cache.store("d", smallImage());
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_NE(cache.find("a"), nullptr);
    EXPECT_NE(cache.find("c"), nullptr);
    EXPECT_NE(cache.find("d"), nullptr);
    EXPECT_EQ(cache.byteCount(), 48u);
}

TEST(WebImageMemoryCacheTest, StoringAnAddressAgainReplacesItsImage) {
    platform::WebImageMemoryCache cache(48);
    const kit::ImagePtr newer = smallImage();
    cache.store("a", smallImage());
    cache.store("a", newer);
    EXPECT_EQ(cache.find("a"), newer);
    // 16, not 32: the second store replaced the first image instead of adding one.
    EXPECT_EQ(cache.byteCount(), 16u);
}

TEST(WebImageMemoryCacheTest, ImageOverTheLimitIsNotKept) {
    // 15 is less than one image's 16 bytes, so the image is not kept at all.
    platform::WebImageMemoryCache cache(15);
    cache.store("a", smallImage());
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_EQ(cache.byteCount(), 0u);
}

TEST(WebImageMemoryCacheTest, RemoveForgetsTheAddress) {
    // Built with the default limit.
    platform::WebImageMemoryCache cache;
    cache.store("a", smallImage());
    cache.remove("a");
    cache.remove("never stored");
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_EQ(cache.byteCount(), 0u);
}

// A copy reduced for a small box has too few pixels for a larger one: shown there, the picture is blurred.
TEST(WebImageMemoryCacheTest, ACopyKeptForASmallBoxServesOnlyBoxesItHasThePixelsFor) {
    platform::WebImageMemoryCache cache;
    const kit::ShownBox small{{100, 100}, true};
    cache.store("a", kit::Image::filled(kit::Color::black(), {100, 100}), small, false);

    const kit::ShownBox larger{{101, 101}, true};
    // A 101-point box needs more pixels than the copy kept for a 100-point box.
    EXPECT_EQ(cache.find("a", larger), nullptr);
    EXPECT_EQ(cache.source("a", larger).image, nullptr);
    EXPECT_EQ(cache.source("a", {}).image, nullptr) << "every pixel was asked for";
    // A smaller box can be served from the same copy.
    EXPECT_NE(cache.source("a", {{50, 50}, true}).image, nullptr);
}

} // namespace
