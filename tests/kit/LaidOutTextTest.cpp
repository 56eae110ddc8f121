#include "kit/LaidOutText.h"

#include "kit/Label.h"
#include "kit/PangoTextMeasurer.h"
#include "kit/Renderer.h"
#include "kit/TextBound.h"
#include "kit/TextField.h"
#include "kit/TextFit.h"
#include "kit/TextInputLayout.h"
#include "support/DrawnGlyphs.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

using kit::Color;
using kit::Rect;

// Texts a server or a push may send with a NUL in them, and the same texts without it.
struct WithNul {
    const char* what;
    std::string text;
    std::string shown;
};
const WithNul kTexts[] = {
    {"in the middle", "你好\0世界"s, "你好世界"},
    {"first", "\0看不见的字"s, "看不见的字"},
    {"before the chooser's mark", "小\0明▼"s, "小明▼"},
    {"several, one after another", "a\0\0\0b\0"s, "ab"},
};

TEST(LaidOutTextTest, ANulIsLeftOutAndWhatFollowsItIsLaidOut) {
    for (const auto& [what, text, shown] : kTexts)
        EXPECT_EQ(kit::LaidOutText::of(text).text, shown) << what;
    EXPECT_EQ(kit::LaidOutText::of("\0"s).text, "");
    // NULs take no room under the length bound: the character after many of them still shows.
    EXPECT_EQ(kit::LaidOutText::of(std::string(kit::TextBound::kMaxCharacters + 5, '\0') + "字").text, "字");
}

TEST(LaidOutTextTest, AKeptTailWithANulKeepsWhatItShows) {
    const std::string tail = "\0(已安装)"s;
    const kit::LaidOutText laidOut = kit::LaidOutText::of("克拉玛依" + tail, tail.size());
    EXPECT_EQ(laidOut.text, "克拉玛依(已安装)");
    EXPECT_EQ(laidOut.keptTail, std::string("(已安装)").size());
    // A text cut for length has lost its tail.
    EXPECT_EQ(kit::LaidOutText::of(std::string(kit::TextBound::kMaxCharacters + 1, 'a') + tail, tail.size())
                  .keptTail,
              0u);
}

class NulDrawingTest : public support::ManualRuntimeTest {
protected:
    std::shared_ptr<kit::Label> label(const std::string& text, double y) {
        auto added = std::make_shared<kit::Label>(Rect{0, y, 320, 40}, text);
        added->setFont(kit::Font::named("Arial", 20));
        added->setTextColor(Color::black());
        screen->addSubview(added);
        return added;
    }

    kit::ViewPtr screen = [] {
        auto view = std::make_shared<kit::View>(Rect{0, 0, 320, 80});
        view->setBackgroundColor(Color::white());
        return view;
    }();
};

// Pango would end each text at its NUL: "你好" alone, an empty bubble, "小" without its "▼".
TEST_F(NulDrawingTest, ATextWithANulDrawsAndMeasuresAsTheTextWithoutIt) {
    const kit::PangoTextMeasurer measurer;
    const kit::Font font = kit::Font::named("Arial", 20);
    for (const auto& [what, text, shown] : kTexts) {
        SCOPED_TRACE(what);
        label(text, 0);
        label(shown, 40);
        const auto image = kit::Renderer(2).render(*screen);
        const Rect withNul = support::inkBounds(*image, {0, 0, 320, 40}, Color::white());
        const Rect without = support::inkBounds(*image, {0, 40, 320, 40}, Color::white()).offsetBy(0, -40);
        ASSERT_FALSE(without.isEmpty());
        EXPECT_EQ(withNul, without);
        EXPECT_EQ(support::inkPixels(*image, {0, 0, 320, 40}, Color::white()),
                  support::inkPixels(*image, {0, 40, 320, 40}, Color::white()));
        EXPECT_EQ(measurer.measure(text, font), measurer.measure(shown, font));
        EXPECT_EQ(measurer.measure(text, font, 30), measurer.measure(shown, font, 30)) << "wrapped";
        for (const auto& view : std::vector(screen->subviews()))
            view->removeFromSuperview();
    }
}

// A long watch name with a NUL, cut in its middle in the title: its end, the chooser's "▼", still shows.
TEST_F(NulDrawingTest, ATitleCutInItsMiddleKeepsItsEndPastANul) {
    auto title = label("欧阳\0小明明宝贝儿子天天开心▼"s, 0);
    title->setFrame({0, 0, 160, 40});
    title->setNumberOfLines(1);
    title->setLineBreakMode(kit::LineBreakMode::TruncateMiddle);
    const std::string drawn = support::drawnText(*title);
    EXPECT_TRUE(drawn.starts_with("欧阳小")) << drawn;
    EXPECT_NE(drawn.find("…"), std::string::npos) << drawn;
    EXPECT_TRUE(drawn.ends_with("开心▼")) << drawn;
}

TEST_F(NulDrawingTest, AHeadCutBeforeItsTailIsCutBetweenTheCharactersThatShow) {
    const kit::PangoTextMeasurer measurer;
    const kit::Font font = kit::Font::named("Arial", 15);
    const std::string fitted =
        kit::fitKeepingTail(measurer, "欧阳\0小明明宝贝儿子天天开心"s, "的妈妈", font, 120);
    EXPECT_TRUE(fitted.starts_with("欧阳小")) << fitted;
    EXPECT_TRUE(fitted.ends_with("…的妈妈")) << fitted;
    EXPECT_LE(measurer.sizeOf(fitted, font).width, 120);
}

// The caret after an edited text with a NUL stands after its last character, not after the NUL.
TEST_F(NulDrawingTest, TheCaretStandsAfterWhatFollowsANul) {
    const auto caretAfter = [this](const std::string& text) {
        auto field = std::make_shared<kit::TextField>(Rect{0, 0, 300, 36});
        screen->addSubview(field);
        EXPECT_TRUE(field->becomeFirstResponder());
        EXPECT_TRUE(field->insertText(text));
        EXPECT_EQ(field->text(), text) << "stored as it came";
        const auto caret = kit::TextInputLayout::of(*field).caret();
        field->removeFromSuperview();
        return caret ? caret->x : -1;
    };
    const double end = caretAfter("你好世界");
    EXPECT_GT(end, 60);
    EXPECT_EQ(caretAfter("你好\0世界"s), end);
}

} // namespace
