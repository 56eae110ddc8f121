/*
 * Checks the one-line descriptions and indented outlines that kit views produce, and the timing of
 * image-view animation and bar button items. The main test runs a table in which each row builds a
 * fresh view through a lambda, calls describe() and compares the result with an exact line. That
 * line holds the kind, an optional #tag, the frame in parentheses, then quoted text and state
 * words. The animation test uses a ManualRuntimeTest fixture whose advance() drives time by hand,
 * so the end of a cycle is checked at an exact second.
 */
#include "kit/ActivityIndicator.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/PageControl.h"
#include "kit/SegmentedControl.h"
#include "kit/Slider.h"
#include "kit/Switch.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/TextView.h"
#include "kit/Toolbar.h"
#include "support/ManualRuntime.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a blank image of the given size with four zero bytes per pixel, so 36x20 gives 2880
// bytes; the tests use only the image's presence and its size.
kit::ImagePtr imageOfSize(int width, int height) {
    return std::make_shared<kit::Image>(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4)));
}

// One table row: a name for SCOPED_TRACE, a factory that builds the view anew for each check, and
// the exact describe() line expected.
struct DescribeCase {
    const char* name;
    std::function<kit::ViewPtr()> make;
    const char* line;
};

TEST(ControlDescription, EachKindDescribesItsContentAndState) {
    const DescribeCase cases[] = {
        {"label",
         [] {
             // The text is quoted in the description, and its own inner quotes come out
             // backslash-escaped.
             return std::make_shared<kit::Label>(kit::Rect{10, 3, 300, 32}, "说 \"hi\"");
         },
         "Label (10,3,300,32) \"说 \\\"hi\\\"\""},
        {"button selected with image",
         [] {
             auto b = std::make_shared<kit::Button>(kit::Rect{0, 0, 106, 50});
             // A nonzero tag appears as #7000 right after the kind; the untagged button in the
             // next row has no # part.
             b->setTag(7000);
             b->setTitle("联系");
             // The image is set only for the Selected state and the button is then selected, so
             // the line lists both "image" and "selected".
             b->setImage(imageOfSize(4, 4), kit::ControlState::Selected);
             b->setSelected(true);
             return b;
         },
         "Button #7000 (0,0,106,50) \"联系\" image selected"},
        {"button disabled with background",
         [] {
             auto b = std::make_shared<kit::Button>(kit::Rect{0, 0, 80, 30});
             // A background image is reported as "background", separately from a state image, and
             // the disabled state follows it.
             b->setBackgroundImage(imageOfSize(2, 2));
             b->setEnabled(false);
             return b;
         },
         "Button (0,0,80,30) background disabled"},
        {"image view aspect fit",
         [] {
             // Built from an image alone, the view takes the image's size as a frame at the origin
             // (0,0,36,20), and its description repeats the size as 36x20.
             auto v = std::make_shared<kit::ImageView>(imageOfSize(36, 20));
             v->setContentMode(kit::ContentMode::ScaleAspectFit);
             return v;
         },
         "ImageView (0,0,36,20) image 36x20 aspect-fit"},
        {"text field placeholder",
         [] {
             auto f = std::make_shared<kit::TextField>(kit::Rect{0, 84, 270, 42});
             // With no text set, the placeholder is described in the text's place, marked by the
             // word placeholder.
             f->setPlaceholder("输入亲情号");
             return f;
         },
         "TextField (0,84,270,42) placeholder \"输入亲情号\""},
        {"secure text field",
         [] {
             auto f = std::make_shared<kit::TextField>(kit::Rect{0, 0, 200, 30});
             // Secure entry masks the text one bullet (U+2022) per character: "pw" plus two CJK
             // characters is four code points, so four bullets, not one per UTF-8 byte.
             f->setSecureTextEntry(true);
             f->setText("pw密码");
             return f;
         },
         "TextField (0,0,200,30) \"\u2022\u2022\u2022\u2022\" secure"},
        {"read-only text view",
         [] {
             auto v = std::make_shared<kit::TextView>(kit::Rect{0, 0, 320, 140});
             // The newline is written as \n inside the quotes, so the description stays on one
             // line.
             v->setText("line\nnext");
             v->setEditable(false);
             return v;
         },
         "TextView (0,0,320,140) \"line\\nnext\" read-only"},
        {"switch on",
         [] {
             // The requested 60x28 size is not kept: the frame becomes 51x31 at the given origin,
             // the same size a default-built switch reports two rows down.
             auto s = std::make_shared<kit::Switch>(kit::Rect{250, 11, 60, 28});
             s->setTag(50000);
             s->setOn(true);
             return s;
         },
         "Switch #50000 (250,11,51,31) on"},
        {"switch off", [] { return std::make_shared<kit::Switch>(); }, "Switch (0,0,51,31) off"},
        {"slider",
         [] {
             auto s = std::make_shared<kit::Slider>(kit::Rect{35, 70, 200, 20});
             // The maximum is set before the minimum and the value last; the line shows the value,
             // then the range as (1-5).
             s->setMaximumValue(5);
             s->setMinimumValue(1);
             s->setValue(2.5);
             return s;
         },
         "Slider (35,70,200,20) value 2.5 (1-5)"},
        {"segmented",
         [] {
             // Built from titles alone, the control has an all-zero frame; the selected segment,
             // index 1, is marked with * inside the bracketed list.
             auto s =
                 std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"联系客服", "常见问题"});
             s->setSelectedSegmentIndex(1);
             return s;
         },
         "SegmentedControl (0,0,0,0) [\"联系客服\" | *\"常见问题\"]"},
        {"toolbar",
         [] {
             auto t = std::make_shared<kit::Toolbar>(kit::Rect{0, 288, 320, 44});
             // Items are described between | separators: the Cancel system item carries its own
             // title, the flexible space shows only as flexible, and the titled item adds bordered
             // for its style.
             t->setItems({kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Cancel),
                          kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::FlexibleSpace),
                          kit::BarButtonItem::withTitle("取消全部", kit::BarButtonItem::Style::Bordered)});
             return t;
         },
         "Toolbar (0,288,320,44) [Item Cancel \"取消\" | Item flexible | Item \"取消全部\" bordered]"},
        {"spinner",
         [] {
             // The WhiteLarge style gives a 37x37 frame, against 20x20 for the default style in
             // the next test.
             auto s = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::WhiteLarge);
             s->startAnimating();
             return s;
         },
         "ActivityIndicator (0,0,37,37) animating"},
        {"page control",
         [] {
             auto p = std::make_shared<kit::PageControl>(kit::Rect{110, 190, 100, 20});
             // The current page counts from zero but is described from one, so page 2 of 4 reads
             // "page 3 of 4".
             p->setNumberOfPages(4);
             p->setCurrentPage(2);
             return p;
         },
         "PageControl (110,190,100,20) page 3 of 4"},
        {"label with tap recogniser",
         [] {
             auto l = std::make_shared<kit::Label>(kit::Rect{0, 0, 10, 10}, "x");
             // The attached recogniser shows by kind in brackets, after the word inactive.
             l->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>());
             return l;
         },
         "Label (0,0,10,10) \"x\" inactive [tap]"},
    };
    for (const auto& c : cases) {
        // Every row shares one EXPECT_EQ, so the trace names the failing row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make()->describe(), c.line);
    }
}

// Hidden subviews are left out of outline(). A default spinner is not listed until it is shown.
// Stopping hides it again because it hides when stopped. Turning that off lists it, two spaces in,
// as stopped.
TEST(ControlDescription, HiddenSpinnerLeavesTheOutline) {
    auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 480});
    auto spinner = std::make_shared<kit::ActivityIndicator>();
    screen->addSubview(spinner);
    EXPECT_EQ(screen->outline(), "View (0,0,320,480)\n");
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    spinner->setHidesWhenStopped(false);
    EXPECT_EQ(screen->outline(), "View (0,0,320,480)\n  ActivityIndicator (0,0,20,20) stopped\n");
}

// Adds nothing to the fixture; the test uses only its hand-driven advance().
class ImageViewAnimation : public support::ManualRuntimeTest {};

// The voice bubble's wave: 0.5 s a cycle, 30 cycles, so it stops by itself after 15 s.
TEST_F(ImageViewAnimation, RepeatedAnimationStopsAfterItsCyclesOnTheClock) {
    auto wave = std::make_shared<kit::ImageView>(kit::Rect{62, 10, 30, 25});
    // Starting with no frames does nothing, so isAnimating() stays false.
    wave->startAnimating();
    EXPECT_FALSE(wave->isAnimating()) << "no frames";
    wave->setAnimationImages({imageOfSize(2, 2), imageOfSize(2, 2), imageOfSize(2, 2)});
    wave->setAnimationDuration(0.5);
    wave->setAnimationRepeatCount(30);
    wave->startAnimating();
    // 0.5 s times 30 cycles is 15 s: at 14.9 s the wave still runs, and the next 0.1 s reaches 15
    // s, where it stops by itself.
    advance(14.9);
    EXPECT_TRUE(wave->isAnimating());
    advance(0.1);
    EXPECT_FALSE(wave->isAnimating());

    // A repeat count of zero sets no cycle limit; after 1000 s it still runs, and only
    // stopAnimating() ends it.
    wave->setAnimationRepeatCount(0);
    wave->startAnimating();
    advance(1000);
    EXPECT_TRUE(wave->isAnimating()) << "repeat count 0 runs until stopped";
    wave->stopAnimating();
    EXPECT_FALSE(wave->isAnimating());
}

// The Done system item gets its title from the system item. Its action runs on the first press and
// not on the second, made after disabling, so the count ends at 1.
TEST(BarButtonItemTest, PressRunsTheActionOnlyWhenEnabled) {
    int pressed = 0;
    auto done = kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Done,
                                                   [&](kit::BarButtonItem&) { ++pressed; });
    EXPECT_EQ(done->title(), "完成");
    done->sendAction();
    done->setEnabled(false);
    done->sendAction();
    EXPECT_EQ(pressed, 1);

    // itemWithTitle() returns the very item the toolbar holds, and nullptr when no item has that
    // title.
    kit::Toolbar bar;
    bar.setItems({done});
    EXPECT_EQ(bar.itemWithTitle("完成"), done);
    EXPECT_EQ(bar.itemWithTitle("取消"), nullptr);
}

} // namespace
