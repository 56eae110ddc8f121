#include "kit/PageControl.h"

#include "kit/Application.h"
#include "kit/TouchTrace.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"
#include "support/WindowFinger.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

// Four dots in a window: 7 points wide, 16 apart, the row centred in 100 points, so their middles lie at
// x 26, 42, 58 and 74 of the control.
class PageControlTest : public support::ManualRuntimeTest {
protected:
    PageControlTest() {
        window->makeKeyAndVisible();
        pages->setNumberOfPages(4);
        pages->addTarget(kit::ControlEvent::ValueChanged, [this](kit::Control&) { ++changes; });
        window->addSubview(pages);
        window->layoutIfNeeded();
    }

    // A point of the window at x of the control, halfway down it.
    static kit::Point at(double x) { return {110 + x, 200}; }

    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    std::shared_ptr<kit::PageControl> pages = std::make_shared<kit::PageControl>(Rect{110, 190, 100, 20});
    int changes = 0;
};

TEST_F(PageControlTest, DotsFollowThePagesAndOnlyTheCurrentOneIsMarked) {
    pages->setCurrentPage(0);
    ASSERT_EQ(pages->subviews().size(), 4u);
    EXPECT_EQ(pages->subviews()[0]->frame(), (Rect{22.5, 6.5, 7, 7}));
    EXPECT_EQ(pages->subviews()[3]->frame(), (Rect{70.5, 6.5, 7, 7}));
    EXPECT_EQ(pages->subviews()[0]->backgroundColor(), kit::Color::white());
    EXPECT_NE(pages->subviews()[1]->backgroundColor(), kit::Color::white());
    pages->setCurrentPage(1);
    EXPECT_EQ(pages->subviews()[1]->backgroundColor(), kit::Color::white());
    EXPECT_EQ(changes, 0) << "filled from data, not by a finger";

    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_EQ(pages->subviews().size(), 1u);
    pages->setHidesForSinglePage(true);
    EXPECT_TRUE(pages->isHidden());
}

TEST_F(PageControlTest, ATapBesideTheCurrentDotMovesOnePageThatWay) {
    struct Case {
        int page;
        double x;
        int expected;
    };
    const Case cases[] = {
        {0, 80, 1},  // right of the first dot, far from the next: one page only
        {0, 10, 0},  // left of the first page: nothing to go to
        {1, 10, 0},  // left of the second dot
        {2, 30, 1},  // left of the third dot, though right of the first
        {1, 42, 1},  // on the current dot
        {1, 45, 1},  // within the current dot's width
        {3, 95, 3},  // right of the last page
        {3, 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", x " + std::to_string(c.x));
        pages->setCurrentPage(c.page);
        changes = 0;
        support::WindowFinger(*window).tap(at(c.x));
        EXPECT_EQ(pages->currentPage(), c.expected);
        EXPECT_EQ(changes, c.expected == c.page ? 0 : 1) << "ValueChanged only for a new page";
    }
}

TEST_F(PageControlTest, TheTraceSaysWhichSideWasTappedAndALiftFarOutsideMovesNothing) {
    pages->setCurrentPage(0);
    support::WindowFinger finger(*window);
    finger.tap(at(80));
    const auto lines = kit::TouchTrace::shared().take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "tapped right of the current dot of PageControl (110,190,100,20) page 1 of 4");

    finger.down(at(80));
    finger.moveTo({190, 400});
    finger.up();
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 1);
}

} // namespace
