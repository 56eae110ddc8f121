/*
 * Renders a white screen of text inputs and probes its pixels against the geometry TextInputLayout
 * reports. It checks that an edited field scrolls to show the end of a long text with the caret
 * after it, that an empty field's caret follows its alignment, and that an edited TextView moves
 * its lines up to keep the caret in view.
 */
#include "kit/KitPainters.h"
#include "kit/Renderer.h"
#include "kit/TextField.h"
#include "kit/TextInputLayout.h"
#include "kit/TextView.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using kit::Color;
using kit::Rect;
using support::colorAt;
using support::inkBounds;
using support::near;

// A full block (solid ink) at the end of a text far wider than its input: where it shows, the end of the
// text shows.
const std::string kLongText =
    std::string("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十") + "\u2588";

class TextInputDrawingTest : public support::ManualRuntimeTest {
protected:
    // Black text at size 16 on the white screen lets inkBounds find text by its difference from
    // white.
    template <class Input> std::shared_ptr<Input> add(Rect frame) {
        auto input = std::make_shared<Input>(frame);
        input->setFont(kit::Font::systemFont(16));
        input->setTextColor(Color::black());
        screen->addSubview(input);
        return input;
    }
    kit::ImagePtr render() const { return kit::Renderer(2).render(*screen); }

    kit::ViewPtr screen = [] {
        auto view = std::make_shared<kit::View>(Rect{0, 0, 320, 200});
        view->setBackgroundColor(Color::white());
        return view;
    }();
};

TEST_F(TextInputDrawingTest, AnEditedFieldShowsTheEndOfALongTextAndTheCaretAfterIt) {
    for (const auto border : {kit::TextField::BorderStyle::None, kit::TextField::BorderStyle::RoundedRect}) {
        SCOPED_TRACE(static_cast<int>(border));
        auto field = add<kit::TextField>({20, 20, 200, 36});
        field->setBorderStyle(border);
        field->setText(kLongText);
        // textBox is in the field's coordinates; shifting it by the field's origin (20, 20) puts
        // it in the screen coordinates the pixel probes use.
        const Rect box = kit::TextInputLayout::of(*field).textBox().offsetBy(20, 20);
        // Not edited: the start shows; the block at the end does not.
        const auto resting = render();
        EXPECT_NEAR(inkBounds(*resting, box, Color::white()).minX(), box.minX(), 2);
        // A point 6 inside the box's right end that is not black shows the block at the text's end
        // is not drawn while the field is at rest.
        EXPECT_FALSE(near(colorAt(*resting, {box.maxX() - 6, box.midY()}), Color::black(), 0.1));
        EXPECT_FALSE(kit::TextInputLayout::of(*field).caret());

        ASSERT_TRUE(field->becomeFirstResponder());
        // Typing one character makes the field edited and puts the caret at the text's end.
        ASSERT_TRUE(field->type("十"));
        const auto layout = kit::TextInputLayout::of(*field);
        ASSERT_TRUE(layout.caret());
        EXPECT_TRUE(layout.isCaretInView());
        const Rect caret = layout.caret()->offsetBy(20, 20);
        EXPECT_NEAR(caret.maxX(), box.maxX() - kit::TextInputLayout::kEndMargin, 0.5)
            << "the caret near the box's end, the text just before it";
        const auto editing = render();
        EXPECT_TRUE(near(colorAt(*editing, {caret.midX(), caret.midY()}), kit::defaultTintColor(), 0.05))
            << "the caret";
        EXPECT_GT(caret.height, 14);
        const Rect line{box.x, caret.y, box.width, caret.height};
        EXPECT_NEAR(inkBounds(*editing, line, Color::white()).maxX(), caret.maxX(), 0.5)
            << "ink ends at the caret";
        // The block, now one character before the end, is on screen near the caret.
        bool blockShows = false;
        // The scan runs from 30 to 14 points left of the caret in half-point steps, looking for
        // the block, which now sits just before the typed "十".
        for (double x = caret.minX() - 30; x < caret.minX() - 14; x += 0.5)
            blockShows = blockShows || near(colorAt(*editing, {x, caret.midY()}), Color::black(), 0.1);
        EXPECT_TRUE(blockShows);
        EXPECT_FALSE(near(colorAt(*editing, {box.minX() - 2, caret.midY()}), Color::black(), 0.3))
            << "nothing of the text's start spills out of the box";
        // Resigning and removing the field leaves the screen empty for the next border style.
        field->resignFirstResponder();
        field->removeFromSuperview();
    }
}

TEST_F(TextInputDrawingTest, TheCaretOfAnEmptyFieldStandsWhereItsAlignmentPutsText) {
    struct Case {
        kit::TextAlignment alignment;
        double caretX; // from the field's left edge, within a point
    };
    auto field = add<kit::TextField>({0, 0, 200, 36});
    field->setPlaceholder("请输入");
    const Case cases[] = {
        {kit::TextAlignment::Left, 0},
        {kit::TextAlignment::Center, 99},
        {kit::TextAlignment::Right, 195},
    };
    for (const auto& [alignment, caretX] : cases) {
        field->setTextAlignment(alignment);
        // An empty field shows its placeholder even while editing, and the caret stands where
        // typed text would begin for each alignment.
        ASSERT_TRUE(field->becomeFirstResponder());
        const auto layout = kit::TextInputLayout::of(*field);
        ASSERT_TRUE(layout.caret());
        EXPECT_NEAR(layout.caret()->x, caretX, 1) << static_cast<int>(alignment);
        EXPECT_TRUE(layout.isCaretInView());
        EXPECT_TRUE(layout.showsPlaceholder());
        field->resignFirstResponder();
    }
}

TEST_F(TextInputDrawingTest, AnEditedTextViewMovesItsLinesUpToKeepTheCaretInView) {
    auto view = add<kit::TextView>({20, 20, 200, 60});
    // The doubled text wraps into more lines than the 60-point-tall view can show.
    view->setText(kLongText + kLongText);
    EXPECT_FALSE(kit::TextInputLayout::of(*view).caret());
    ASSERT_TRUE(view->becomeFirstResponder());
    ASSERT_TRUE(view->type("十"));
    const auto layout = kit::TextInputLayout::of(*view);
    ASSERT_TRUE(layout.caret());
    EXPECT_TRUE(layout.isCaretInView());
    // A text frame that starts above the text box means the first lines were moved up out of view.
    EXPECT_LT(layout.textFrame().minY(), layout.textBox().minY())
        << "the first lines scrolled out at the top";
    const Rect caret = layout.caret()->offsetBy(20, 20);
    const auto image = render();
    EXPECT_TRUE(near(colorAt(*image, {caret.midX(), caret.midY()}), kit::defaultTintColor(), 0.05));
    // A point 2 below the view's top edge in screen coordinates shows no text is drawn above the
    // inset.
    EXPECT_FALSE(near(colorAt(*image, {caret.minX() - 5, 20 + 2}), Color::black(), 0.3))
        << "no text above the view's inset";
}

} // namespace
