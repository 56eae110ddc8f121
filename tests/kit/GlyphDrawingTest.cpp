#include "kit/GlyphCoverage.h"
#include "kit/Label.h"
#include "kit/Renderer.h"
#include "support/ManualRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kit::Color;

class GlyphDrawingTest : public support::ManualRuntimeTest {};

// Emoji come from the colour emoji face: drawn in black text they still show their own colours.
TEST_F(GlyphDrawingTest, EmojiDrawInColourWhateverTheTextColour) {
    auto root = std::make_shared<kit::View>(kit::Rect{0, 0, 200, 40});
    root->setBackgroundColor(Color::white());
    auto label = std::make_shared<kit::Label>(kit::Rect{0, 0, 200, 40}, "👍🐼🍦🚲🌸");
    label->setFont(kit::Font::named("Arial", 20));
    label->setTextColor(Color::black());
    root->addSubview(label);
    const auto image = kit::Renderer(2).render(*root);
    int coloured = 0;
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x) {
            const Color c = image->pixelAt(x, y);
            const double spread = std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue});
            coloured += spread > 0.3;
        }
    EXPECT_GT(coloured, 500) << "grey boxes with hex digits have no colour";
}

// A title cut in its middle keeps its start and its end ("▼") with a narrow ellipsis between them: the
// CJK face's own ellipsis would leave a blank half character after its dots.
TEST_F(GlyphDrawingTest, AMiddleCutLeavesNoGapAfterTheEllipsis) {
    auto root = std::make_shared<kit::View>(kit::Rect{0, 0, 240, 30});
    root->setBackgroundColor(Color::white());
    auto label = std::make_shared<kit::Label>(kit::Rect{0, 0, 240, 30}, "欧阳小明明宝贝儿子天天开心▼");
    label->setFont(kit::Font::named("Arial-BoldMT", 18));
    label->setTextColor(Color::black());
    label->setNumberOfLines(1);
    label->setLineBreakMode(kit::LineBreakMode::TruncateMiddle);
    root->addSubview(label);
    const auto image = kit::Renderer(2).render(*root);
    std::vector<bool> inked(static_cast<std::size_t>(image->pixelWidth()));
    for (int x = 0; x < image->pixelWidth(); ++x)
        for (int y = 0; y < image->pixelHeight(); ++y)
            inked[static_cast<std::size_t>(x)] =
                inked[static_cast<std::size_t>(x)] || image->pixelAt(x, y).red < 0.5;
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    ASSERT_LT(first, last);
    EXPECT_LT(last - first, 2 * 240) << "cut to fit";
    EXPECT_GT(last - first, 2 * 200) << "as much as fits";
    std::size_t widestGap = 0;
    std::size_t gap = 0;
    for (auto column = first; column != last; ++column) {
        gap = *column ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    EXPECT_LT(widestGap, 2 * 6u) << "pixels between two glyphs";
}

TEST_F(GlyphDrawingTest, CountsTheCharactersNoFontDraws) {
    const kit::Font font = kit::Font::named("Arial", 15);
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"欧阳小明明的妈妈 13800000000", 0},
        {"👍🐼🍦🚲🌸", 0},
        {"👨‍👩‍👧 全家", 0}, // a family joined by zero-width joiners
        {"\U000F0000", 1},                // private use: no face has it
        {"好\U000F0001好\U000F0002", 2},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(kit::charactersWithoutGlyph(text, font), count) << text;
}

} // namespace
