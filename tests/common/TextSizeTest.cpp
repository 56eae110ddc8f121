#include "common/TextSize.h"

#include "kit/FixedWidthTextMeasurer.h"
#include "support/ManualRuntime.h"

namespace {

// Every character is half the font size wide and every line 1.2 times the font size high.
class TextSizeTest : public support::ManualRuntimeTest {
protected:
    TextSizeTest() { runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>(0.5, 1.2)); }

    const kit::Font font = kit::Font::systemFont(10);
};

TEST_F(TextSizeTest, WrapsAtTheMaximumWidth) {
    EXPECT_EQ(TextSize::sizeWithFont("abcdef", font, {20, 10000}), (kit::Size{20, 24}));
}

TEST_F(TextSizeTest, NoWidthLimitKeepsOneLine) {
    EXPECT_EQ(TextSize::sizeWithFont("abcdef", font, {0, 0}), (kit::Size{30, 12}));
}

TEST_F(TextSizeTest, HeightStopsAtTheMaximumHeight) {
    EXPECT_EQ(TextSize::sizeWithFont("abcdef", font, {20, 12}), (kit::Size{20, 12}));
}

} // namespace
