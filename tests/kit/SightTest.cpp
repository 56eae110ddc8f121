#include "kit/Sight.h"

#include "kit/ScrollView.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

// A white strip at (0, 250) on a screen, and what the screen lays over it afterwards.
class SightTest : public support::ManualRuntimeTest {
protected:
    SightTest() {
        strip->setBackgroundColor(kit::Color::white());
        screen->addSubview(strip);
    }

    static constexpr kit::Point kOnStrip{50, 270};
    std::shared_ptr<kit::View> screen = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
    std::shared_ptr<kit::View> strip = std::make_shared<kit::View>(Rect{0, 250, 320, 40});
};

// A background hides the strip when it shows at least kHidingAlpha after its view's alpha and its holder's
// alpha are laid on it.
TEST_F(SightTest, ABackgroundHidesAsMuchAsItShows) {
    struct Case {
        double holderAlpha;
        double viewAlpha;
        double backgroundAlpha;
        bool hides;
    };
    const Case cases[] = {
        {1, 1, 1, true},      {1, 1, 0.3, true},    {1, 1, 0.1, false},   {1, 0.5, 1, true},
        {1, 0.5, 0.5, false}, {0.5, 1, 0.5, false}, {0.5, 0.5, 1, false},
    };
    for (const Case& c : cases) {
        auto holder = std::make_shared<kit::View>(Rect{0, 200, 320, 200});
        holder->setAlpha(c.holderAlpha);
        auto cover = std::make_shared<kit::View>(Rect{0, 0, 320, 200});
        cover->setAlpha(c.viewAlpha);
        cover->setBackgroundColor(kit::Color::gray(0, c.backgroundAlpha));
        holder->addSubview(cover);
        screen->addSubview(holder);
        EXPECT_EQ(kit::Sight::coverAt(*strip, kOnStrip), c.hides ? holder.get() : nullptr)
            << "holder " << c.holderAlpha << ", view " << c.viewAlpha << ", background " << c.backgroundAlpha;
        holder->removeFromSuperview();
    }
}

// An opaque panel in a list hides the strip only where the list shows it: the part of it scrolled past the
// list's foot is clipped away, and hides nothing.
TEST_F(SightTest, ACoverHidesOnlyWhereItsListShowsIt) {
    auto list = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 260});
    list->setContentSize({320, 1000});
    auto panel = std::make_shared<kit::View>(Rect{0, 450, 320, 40});
    panel->setBackgroundColor(kit::Color::white());
    list->addSubview(panel);
    screen->addSubview(list);
    struct Case {
        double offset;
        kit::Point point;
        kit::View* cover;
    };
    const Case cases[] = {{200, {50, 255}, list.get()}, {200, {50, 280}, nullptr}, {0, {50, 255}, nullptr}};
    for (const Case& c : cases) {
        list->setContentOffset({0, c.offset});
        EXPECT_EQ(kit::Sight::coverAt(*strip, c.point), c.cover)
            << "list scrolled to " << c.offset << ", at " << kit::describe(c.point);
    }
}

} // namespace
