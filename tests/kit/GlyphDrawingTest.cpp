#include "kit/GlyphCoverage.h"
#include "kit/Label.h"
#include "kit/Renderer.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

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
