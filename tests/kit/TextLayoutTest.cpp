#include "kit/TextLayout.h"

#include "kit/GlyphExtents.h"
#include "kit/MeasuringContext.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kState = "(已安装)";

// A name with its state after it, cut on one line: the name loses characters, the state stays whole.
TEST(TextLayoutTest, AOneLineCutKeepsTheTailWhole) {
    const kit::MeasuringContext context;
    const kit::TextStyle style{kit::Font::systemFont(15), kit::TextAlignment::Left,
                               kit::LineBreakMode::TruncateTail, 1, kState.size()};
    const kit::TextLayout layout(context.get(), "新疆维吾尔自治区克拉玛依市" + kState, style, {150, 30});
    const std::string shown = pango_layout_get_text(layout.get());
    EXPECT_TRUE(shown.starts_with("新疆")) << shown;
    EXPECT_TRUE(shown.ends_with("…" + kState)) << shown;
    EXPECT_LE(layout.size().width, 150);
}

// The glyphs of a centred line lie inside its box, lower than its top and narrower than its text's line.
TEST(TextLayoutTest, GlyphExtentsAreTheInkCutToTheBox) {
    const kit::TextStyle style{kit::Font::systemFont(15), kit::TextAlignment::Left,
                               kit::LineBreakMode::TruncateTail, 0};
    const kit::Rect box{10, 20, 60, 40};
    const kit::Rect oneLine = kit::glyphExtents("小明", style, box);
    EXPECT_GT(oneLine.minY(), box.minY() + 5);
    EXPECT_LT(oneLine.height, 15.5);
    EXPECT_GE(oneLine.minX(), box.minX());
    // Four lines do not fit 40 points: what is drawn stays in the box.
    const kit::Rect cut =
        kit::glyphExtents("小明小明小明小明小明小明小明小明小明小明小明小明小明小明", style, box);
    EXPECT_GE(cut.minY(), box.minY());
    EXPECT_LE(cut.maxY(), box.maxY());
    EXPECT_TRUE(kit::glyphExtents("   ", style, box).isEmpty());
}

} // namespace
