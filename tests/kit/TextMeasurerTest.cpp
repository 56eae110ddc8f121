/*
 * Tests FixedWidthTextMeasurer's exact boxes, in which each character is as wide as the font size
 * and each line as tall, wrapping at spaces, between characters, or at newlines. Pango
 * measurements are only compared with one another, because exact sizes depend on fonts. A last
 * test checks that the runtime measures with Pango until a test sets another measurer.
 */
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/PangoTextMeasurer.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

using kit::Font;
using kit::MeasuredText;

TEST(TextMeasurerTest, FixedWidthMeasurerGivesExactBoxes) {
    struct Case {
        std::string text;
        double size;
        double maxWidth;
        MeasuredText expected;
    };
    // Within 49, "ab cd" is 50 wide and does not fit, so each word takes a line: 3 lines, 20 wide
    // and 30 tall. Empty text still measures one line tall, and a zero maxWidth means no wrapping.
    const std::vector<Case> cases{
        {"你好", 16, 0, {{32, 16}, 1}},
        {"ab cd ef", 10, 0, {{80, 10}, 1}},
        {"ab cd ef", 10, 50, {{50, 20}, 2}}, // "ab cd" fills the line, "ef" wraps
        {"ab cd ef", 10, 49, {{20, 30}, 3}}, // one word a line
        {"abcdefgh", 10, 30, {{30, 30}, 3}}, // no space: breaks between characters
        {"一块手表可以设3个闹钟。", 10, 55, {{50, 30}, 3}},
        {"a\nbcd", 12, 0, {{36, 24}, 2}},
        {"a\n\nb", 12, 0, {{12, 36}, 3}},
        {"", 14, 100, {{0, 14}, 1}},
        {"xy", 10, 3, {{10, 20}, 2}}, // narrower than a character: one a line
    };
    const kit::FixedWidthTextMeasurer measurer;
    for (const auto& c : cases)
        EXPECT_EQ(measurer.measure(c.text, Font::systemFont(c.size), c.maxWidth), c.expected)
            << '"' << c.text << "\" at " << c.size << " within " << c.maxWidth;
}

TEST(TextMeasurerTest, FixedWidthMeasurerTakesItsProportions) {
    // The proportions scale width and height by font size: 4 × 16 × 0.5 = 32 wide and 16 × 1.25 =
    // 20 tall.
    const kit::FixedWidthTextMeasurer measurer(0.5, 1.25);
    EXPECT_EQ(measurer.measure("abcd", Font::systemFont(16)), (MeasuredText{{32, 20}, 1}));
}

TEST(TextMeasurerTest, PangoBoxesGrowWithTextAndNarrowWidthsGiveMoreLines) {
    const kit::PangoTextMeasurer measurer;
    const Font arial = Font::named("Arial", 15);
    const auto shortText = measurer.measure("正在定位中", arial);
    const auto longText = measurer.measure("正在定位中...请稍候", arial);
    EXPECT_GT(shortText.size.width, 15 * 4);
    EXPECT_GT(longText.size.width, shortText.size.width);
    EXPECT_EQ(longText.size.height, shortText.size.height);
    EXPECT_EQ(shortText.lineCount, 1);

    const std::string footnote =
        "一块手表可以设3个免打扰模式，此时间段，手表来电将默认静音，gps定位默认关闭。";
    int previousLines = 0;
    double previousHeight = 0;
    // The widths decrease, so each must give more lines and a taller box than the one before.
    for (double width : {1000.0, 270.0, 120.0, 60.0}) {
        const auto box = measurer.measure(footnote, Font::named("Arial", 11), width);
        EXPECT_LE(box.size.width, width);
        EXPECT_GT(box.lineCount, previousLines) << "within " << width;
        EXPECT_GT(box.size.height, previousHeight) << "within " << width;
        previousLines = box.lineCount;
        previousHeight = box.size.height;
    }

    EXPECT_GT(measurer.measure("Sign in", Font::named("Arial", 20)).size.width,
              measurer.measure("Sign in", Font::named("Arial", 10)).size.width);
    EXPECT_GT(measurer.measure("a\nb", arial).lineCount, 1);
}

class RuntimeMeasurerTest : public support::ManualRuntimeTest {};

TEST_F(RuntimeMeasurerTest, RuntimeMeasuresWithPangoUntilATestSetsAnother) {
    EXPECT_NE(dynamic_cast<kit::PangoTextMeasurer*>(&runtime.textMeasurer()), nullptr);
    runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
    // Going through Runtime::current shows the replaced measurer is the one in use: two characters
    // at 17 make 34 × 17.
    EXPECT_EQ(kit::Runtime::current().textMeasurer().sizeOf("手表", Font::systemFont(17)),
              (kit::Size{34, 17}));
}

} // namespace
