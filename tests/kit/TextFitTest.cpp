/*
 * Tests that shrinkToFit, using FixedWidthTextMeasurer in a 100 × 40 box, picks the largest font
 * size at which the wrapped text fits and never goes below the given smallest size. When even the
 * smallest size is too large, the result also gives the number of lines the box can hold.
 */
#include "kit/TextFit.h"

#include "kit/FixedWidthTextMeasurer.h"

#include <gtest/gtest.h>

namespace {

// Characters as wide as the font's size, lines as tall: the sizes where a text starts to fit are exact.
TEST(TextFitTest, AWrappedTextShrinksToTheLargestSizeThatFitsItsBoxAndNoFurther) {
    const kit::FixedWidthTextMeasurer measurer;
    struct Case {
        const char* what;
        std::string text;
        double size;
        double smallest;
        kit::FittedText expected;
    };
    const Case cases[] = {
        {"fits as it is", "你好", 16, 10, {kit::Font::named("Arial", 16), 0}},
        {"fits on both lines", std::string(10, 'a'), 20, 10, {kit::Font::named("Arial", 20), 0}},
        {"three lines of 7 at 13, not of 7 at 14",
         std::string(20, 'a'),
         20,
         10,
         {kit::Font::named("Arial", 13), 0}},
        {"too long even at the smallest: the lines the box holds",
         std::string(100, 'a'),
         20,
         10,
         {kit::Font::named("Arial", 10), 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twenty letters at size 13: 100 / 13 allows 7 per line, giving 3 lines that are 39 tall
        // and fit 40. At size 14 it is still 7 per line and 3 lines, but 42 tall, which does not
        // fit. A hundred letters at size 10 need 10 lines, while 40 / 10 allows only 4.
        const kit::FittedText fitted =
            kit::shrinkToFit(measurer, c.text, kit::Font::named("Arial", c.size), {100, 40}, c.smallest);
        EXPECT_EQ(fitted.font, c.expected.font);
        EXPECT_EQ(fitted.numberOfLines, c.expected.numberOfLines);
    }
}

} // namespace
