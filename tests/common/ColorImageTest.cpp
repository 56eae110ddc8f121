/*
 * Tests ColorImage's solid-colour images and its stretch helper by checking size, scale, pixels
 * and the cap insets that fix which part may stretch.
 */
#include "common/ColorImage.h"

#include <gtest/gtest.h>

namespace {

const kit::Color kRed = kit::Color::rgb(255, 0, 0);

TEST(ColorImageTest, DefaultIsFourByFourWithEveryCapOneAndAHalf) {
    const kit::ImagePtr image = ColorImage::mm_imageWithColor(kRed);
    EXPECT_EQ(image->size(), (kit::Size{4, 4}));
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(image->capInsets(), (kit::EdgeInsets{1.5, 1.5, 1.5, 1.5}));
    EXPECT_EQ(image->pixelAt(0, 0), kRed);
    EXPECT_EQ(image->pixelAt(3, 3), kRed);
}

// Each cap is (whole side − 1)/2: a width of 10 gives 4.5 left and right, and a height of 7 gives
// 3 top and bottom.
TEST(ColorImageTest, CapsAreHalfTheWholePartOfEachSideLessOne) {
    const kit::ImagePtr image = ColorImage::mm_imageWithColor(kRed, {10, 7});
    EXPECT_EQ(image->size(), (kit::Size{10, 7}));
    EXPECT_EQ(image->capInsets(), (kit::EdgeInsets{3, 4.5, 3, 4.5}));
}

TEST(ColorImageTest, StretchingKeepsThePixels) {
    // A 3×2 image with four bytes per pixel, all 200; its caps come out as 0.5 vertically and 1
    // horizontally.
    const kit::Image source(3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200));
    const kit::ImagePtr stretched = ColorImage::mm_stretched(source);
    EXPECT_EQ(stretched->rgba(), source.rgba());
    EXPECT_EQ(stretched->capInsets(), (kit::EdgeInsets{0.5, 1, 0.5, 1}));
}

} // namespace
