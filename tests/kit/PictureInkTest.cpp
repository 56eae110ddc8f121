/*
 * Tests kit::PictureInk, which takes a view and an area of that view, and returns the rectangle
 * within an asked part where the view's picture is drawn at or above a given alpha. Cases in a
 * table build image views and buttons with different pictures, content modes and states, and
 * compare each edge of the result with the expected ink to within 0.5 point. An expected empty
 * rect means no ink is expected at all. The second test uses a view much larger than a screen and
 * allows 4 points per edge.
 */
#include "kit/PictureInk.h"

#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kit::Rect;

const kit::Color kOpaque = kit::Color::rgb(40, 120, 200);

// ScaleToFill by default, so the picture is stretched over the whole frame.
std::shared_ptr<kit::View> imageView(Rect frame, kit::ImagePtr image,
                                     kit::ContentMode mode = kit::ContentMode::ScaleToFill) {
    auto view = std::make_shared<kit::ImageView>(frame);
    view->setImage(std::move(image));
    view->setContentMode(mode);
    return view;
}

std::shared_ptr<kit::Button> button(Rect frame, kit::ImagePtr image) {
    auto view = std::make_shared<kit::Button>(frame);
    view->setImage(std::move(image));
    return view;
}

class PictureInkTest : public support::ManualRuntimeTest {};

// The ink is where the picture is drawn opaque enough, within the part asked about: placed by the view as
// the renderer places it, clear parts left out, faded as a disabled button fades it; an image view's
// animation frames count.
TEST_F(PictureInkTest, TheInkIsWhereThePictureIsDrawnOpaqueEnough) {
    struct Case {
        const char* view;
        std::function<std::shared_ptr<kit::View>()> make;
        // The picture covers the whole view, but the ink is looked for only inside `asked`.
        Rect asked; // drawn over all of the view, asked about this part
        // The lowest alpha that counts as ink.
        double alpha;
        Rect ink; // empty for none
    };
    const Case cases[] = {
        {"a picture with an opaque right half",
         [] {
             // The opaque right half of a 100-point-wide picture is ink from x 50 to 100.
             return imageView({0, 0, 100, 30}, support::inkedOnTheRight({100, 30}));
         },
         {0, 0, 100, 30},
         0.1,
         {50, 0, 50, 30}},
        {"the same, asked over its clear half",
         [] {
             // The asked part ends at x 45, inside the clear half, so no ink is found.
             return imageView({0, 0, 100, 30}, support::inkedOnTheRight({100, 30}));
         },
         {0, 0, 45, 30},
         0.1,
         {}},
        {"a wide picture fitted into a square",
         [] {
             // A 20 × 10 picture fitted into 100 × 100 is scaled by 5 to 100 × 50 and centred
             // vertically, from y 25 to 75.
             return imageView({0, 0, 100, 100}, kit::Image::filled(kOpaque, {20, 10}),
                              kit::ContentMode::ScaleAspectFit);
         },
         {0, 0, 100, 100},
         0.1,
         {0, 25, 100, 50}},
        {"a clear picture on a button",
         [] {
             return button({0, 0, 60, 24}, kit::Image::filled(kit::Color::clear(), {60, 24}));
         },
         {0, 0, 60, 24},
         0.1,
         {}},
        {"a button's picture with an opaque right half",
         [] {
             // The asked part, x 20 to 80 and y 5 to 25, overlaps the opaque half only from x 50
             // to 80.
             return button({0, 0, 100, 30}, support::inkedOnTheRight({100, 30}));
         },
         {20, 5, 60, 20},
         0.1,
         {50, 5, 30, 20}},
        {"a disabled button's faded picture, asked for more than half opaque",
         [] {
             // An empty result at alpha 0.6 means the disabled button's fade leaves its fully
             // opaque picture below 0.6.
             auto faded = button({0, 0, 100, 30}, kit::Image::filled(kOpaque, {100, 30}));
             faded->setEnabled(false);
             return faded;
         },
         {0, 0, 100, 30},
         0.6,
         {}},
        {"an image view cycling through frames only",
         [] {
             auto view = std::make_shared<kit::ImageView>(Rect{0, 0, 100, 30});
             // The view has no still image; its only picture is this animation frame, and the
             // expected ink comes from that frame.
             view->setAnimationImages({support::inkedOnTheRight({100, 30})});
             return view;
         },
         {0, 0, 100, 30},
         0.1,
         {50, 0, 50, 30}},
        {"a plain view with a background",
         [] {
             auto plain = std::make_shared<kit::View>(Rect{0, 0, 100, 30});
             // A background colour is not a picture, so no ink is expected.
             plain->setBackgroundColor(kOpaque);
             return plain;
         },
         {0, 0, 100, 30},
         0.1,
         {}},
    };
    for (const Case& c : cases) {
        const auto view = c.make();
        // The area given is the view's own bounds, so the whole view is drawn.
        const Rect ink = kit::PictureInk(*view, {0, 0, view->frame().width, view->frame().height})
                             .within(c.asked, c.alpha);
        if (c.ink.isEmpty()) {
            EXPECT_TRUE(ink.isEmpty()) << c.view << ": " << kit::describe(ink);
            continue;
        }
        // The picture's edge blends into the pixel beside it.
        EXPECT_NEAR(ink.minX(), c.ink.minX(), 0.5) << c.view << ": " << kit::describe(ink);
        EXPECT_NEAR(ink.minY(), c.ink.minY(), 0.5) << c.view << ": " << kit::describe(ink);
        EXPECT_NEAR(ink.maxX(), c.ink.maxX(), 0.5) << c.view << ": " << kit::describe(ink);
        EXPECT_NEAR(ink.maxY(), c.ink.maxY(), 0.5) << c.view << ": " << kit::describe(ink);
    }
}

// An area larger than a screen is drawn with fewer pixels a point, and its ink still found.
TEST_F(PictureInkTest, AnAreaLargerThanAScreenIsDrawnCoarser) {
    // A 200 × 400 picture is stretched to 2000 × 4000, so its opaque half runs from x 1000 to 2000
    // over the full height. The 4-point tolerance allows for the coarser drawing.
    const auto tall = imageView({0, 0, 2000, 4000}, support::inkedOnTheRight({200, 400}));
    const Rect ink = kit::PictureInk(*tall, {0, 0, 2000, 4000}).within({0, 0, 2000, 4000}, 0.1);
    EXPECT_NEAR(ink.minX(), 1000, 4);
    EXPECT_NEAR(ink.maxX(), 2000, 4);
    EXPECT_NEAR(ink.height, 4000, 4);
}

} // namespace
