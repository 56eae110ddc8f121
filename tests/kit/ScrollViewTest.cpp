/*
 * Tests ScrollView's simulated gestures (drag, pinch) and its offset methods by logging every
 * delegate callback as a string. The fixture's advance moves time so that decelerations and
 * animations can finish. The fixture's view is 320x480 over content 2000 tall, so the vertical
 * offset runs from 0 to 1520. A drag takes a distance and an optional velocity; a velocity starts
 * a deceleration, and a drag past the content edge bounces back. Observers added with
 * addScrollObserver hear each event after the delegate for as long as their token lives.
 */
#include "kit/ScrollView.h"

#include "support/ManualRuntime.h"

#include <gmock/gmock.h>

using kit::Point;
using kit::ScrollView;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Logs each delegate callback as text: the default constructor logs into this object's own calls,
// and the named one logs into a shared vector with the name as a prefix.
class RecordingScrollDelegate : public kit::ScrollViewDelegate {
public:
    RecordingScrollDelegate() = default;
    // Writes "<name> <call>" into a log shared with others.
    RecordingScrollDelegate(std::string name, std::vector<std::string>& sharedLog)
        : m_prefix(std::move(name) + " "), m_log(&sharedLog) {}

    std::vector<std::string> calls;
    // Returned as the view to zoom; while null, pinching has nothing to scale.
    kit::ViewPtr zoomView;

    // Returns the log so far and leaves calls empty, so each check sees only the calls since the
    // previous one.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    void scrollViewDidScroll(ScrollView& view) override {
        record("didScroll " + kit::describe(view.contentOffset()));
    }
    void scrollViewWillBeginDragging(ScrollView&) override { record("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        record(decelerate ? "didEndDragging decelerate" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { record("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView& view) override {
        record("didEndDecelerating " + kit::describe(view.contentOffset()));
    }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { record("didEndScrollingAnimation"); }
    kit::ViewPtr viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
    void scrollViewWillBeginZooming(ScrollView&, kit::View*) override { record("willBeginZooming"); }
    void scrollViewDidZoom(ScrollView& view) override {
        record("didZoom " + kit::describeNumber(view.zoomScale()));
    }
    void scrollViewDidEndZooming(ScrollView&, kit::View*, double scale) override {
        record("didEndZooming " + kit::describeNumber(scale));
    }

private:
    void record(std::string call) { m_log->push_back(m_prefix + std::move(call)); }

    std::string m_prefix;
    std::vector<std::string>* m_log = &calls;
};

class ScrollViewTest : public support::ManualRuntimeTest {
protected:
    // A 480-point-tall view over 2000 points of content gives a maximum vertical offset of 2000 -
    // 480 = 1520.
    ScrollViewTest() : scroll(std::make_shared<ScrollView>(kit::Rect{0, 0, 320, 480})) {
        scroll->setContentSize({320, 2000});
        scroll->setDelegate(&delegate);
    }

    RecordingScrollDelegate delegate;
    std::shared_ptr<ScrollView> scroll;
};

TEST_F(ScrollViewTest, ADragThatEndsWithinTheContentStopsWhereTheFingerLifts) {
    scroll->drag({0, 100});
    EXPECT_THAT(delegate.takeCalls(),
                ElementsAre("willBeginDragging", "didScroll (0,100)", "didEndDragging"));
    EXPECT_FALSE(scroll->isDecelerating());
    advance(5);
    EXPECT_THAT(delegate.takeCalls(), IsEmpty());
}

TEST_F(ScrollViewTest, AFlickCoastsAndReportsTheEndOfDecelerationAfterItsDuration) {
    // A velocity of 400 makes the view coast from 100 to 200, reported at once; didEndDecelerating
    // comes exactly kDecelerationDuration later.
    scroll->drag({0, 100}, {0, 400});
    EXPECT_THAT(delegate.takeCalls(),
                ElementsAre("willBeginDragging", "didScroll (0,100)", "didEndDragging decelerate",
                            "willBeginDecelerating", "didScroll (0,200)"));
    EXPECT_TRUE(scroll->isDecelerating());
    advance(ScrollView::kDecelerationDuration - 0.01);
    EXPECT_THAT(delegate.takeCalls(), IsEmpty());
    advance(0.01);
    EXPECT_THAT(delegate.takeCalls(), ElementsAre("didEndDecelerating (0,200)"));
    EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(ScrollViewTest, ADragPastTheEndBouncesBackOrStopsAtTheEdgeWithoutBouncing) {
    scroll->setContentOffset({0, 1500});
    delegate.takeCalls();
    // Dragging from 1500 by 100 reaches 1600, beyond the maximum of 1520, so the view decelerates
    // back to 1520.
    scroll->drag({0, 100});
    EXPECT_THAT(delegate.takeCalls(),
                ElementsAre("willBeginDragging", "didScroll (0,1600)", "didEndDragging decelerate",
                            "willBeginDecelerating", "didScroll (0,1520)"));
    advance(1);
    delegate.takeCalls();

    scroll->setBounces(false);
    // With bounces off, a drag of -2000 stops at 0 and, despite its velocity, starts no
    // deceleration.
    scroll->drag({0, -2000}, {0, -900});
    EXPECT_THAT(delegate.takeCalls(), ElementsAre("willBeginDragging", "didScroll (0,0)", "didEndDragging"));
}

TEST_F(ScrollViewTest, PagingSnapsToAPageAtMostOnePageFromWhereTheDragBegan) {
    struct Case {
        double start;
        double distance;
        double velocity;
        double page;
    };
    // Pages are 320 wide over 1280 of content: 0, 320, 640, 960. A short drag (100) falls back,
    // while one past half a page (200) moves on. A small drag with velocity (50 at 300) moves on
    // too, but never more than one page from the start (700 gives 320). There is no page past 960,
    // and a drag of 0 stays put.
    for (const Case& c :
         {Case{0, 100, 0, 0}, Case{0, 200, 0, 320}, Case{0, 50, 300, 320}, Case{320, -50, -300, 0},
          Case{0, 700, 300, 320}, Case{960, 200, 300, 960}, Case{320, -400, 0, 0}, Case{640, 0, 0, 640}}) {
        auto pager = std::make_shared<ScrollView>(kit::Rect{0, 0, 320, 100});
        pager->setPagingEnabled(true);
        pager->setContentSize({1280, 100});
        pager->setContentOffset({c.start, 0});
        RecordingScrollDelegate pages;
        pager->setDelegate(&pages);

        pager->drag({c.distance, 0}, {c.velocity, 0});
        advance(1);
        EXPECT_EQ(pager->contentOffset(), (Point{c.page, 0}))
            << "from " << c.start << " by " << c.distance << " at " << c.velocity;
        // When the page differs from where the finger lifted, the snap ends with
        // didEndDecelerating; otherwise the drag's own end is the last call.
        const bool moved = c.start + c.distance != c.page;
        EXPECT_EQ(pages.calls.back(),
                  moved ? "didEndDecelerating " + kit::describe(Point{c.page, 0}) : "didEndDragging");
    }
}

TEST_F(ScrollViewTest, AnAnimatedScrollReportsItsEndAfterTheAnimation) {
    // An animated offset reports didScroll to the target at once and didEndScrollingAnimation
    // after kScrollAnimationDuration; a plain offset reports only didScroll.
    scroll->setContentOffset({0, 300}, true);
    EXPECT_THAT(delegate.takeCalls(), ElementsAre("didScroll (0,300)"));
    advance(ScrollView::kScrollAnimationDuration);
    EXPECT_THAT(delegate.takeCalls(), ElementsAre("didEndScrollingAnimation"));

    scroll->setContentOffset({0, 0});
    advance(1);
    EXPECT_THAT(delegate.takeCalls(), ElementsAre("didScroll (0,0)"));
}

TEST_F(ScrollViewTest, ANewDragEndsTheDecelerationUnderWayFirst) {
    scroll->drag({0, 100}, {0, 400});
    delegate.takeCalls();
    // The coast toward 200 ends at once, so the new drag starts from 200 and reaches 210 with no
    // further deceleration.
    scroll->drag({0, 10});
    EXPECT_THAT(delegate.takeCalls(), ElementsAre("didEndDecelerating (0,200)", "willBeginDragging",
                                                  "didScroll (0,210)", "didEndDragging"));
    advance(1);
    EXPECT_THAT(delegate.takeCalls(), IsEmpty());
}

TEST_F(ScrollViewTest, AScrollViewThatIsGoneReportsNothingMore) {
    scroll->drag({0, 100}, {0, 400});
    delegate.takeCalls();
    // This drops the only owner mid-deceleration, and later time steps reach no delegate.
    scroll.reset();
    advance(1);
    EXPECT_THAT(delegate.calls, IsEmpty());
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeastDistance) {
    // The rect spans 1000 to 1044, below the visible 0 to 480, so its bottom is aligned: 1044 -
    // 480 = 564. 600..644 is already inside 564..1044. 100..144 is above, so its top is aligned to
    // 100. 1990..2034 would need 1554, which is held to 1520.
    scroll->scrollRectToVisible({0, 1000, 320, 44}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 564}));
    scroll->scrollRectToVisible({0, 600, 320, 44}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 564})) << "already in view";
    scroll->scrollRectToVisible({0, 100, 320, 44}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
    scroll->scrollRectToVisible({0, 1990, 320, 44}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 1520})) << "held within the content";
}

TEST_F(ScrollViewTest, PinchingScalesTheZoomViewWithinTheScaleLimits) {
    auto zoomScroll = std::make_shared<ScrollView>(kit::Rect{0, 0, 100, 50});
    delegate.zoomView = std::make_shared<kit::View>(kit::Rect{0, 0, 100, 50});
    zoomScroll->addSubview(delegate.zoomView);
    zoomScroll->setContentSize({100, 50});
    zoomScroll->setDelegate(&delegate);
    zoomScroll->setMaximumZoomScale(2);

    // Scale 3 is capped at the maximum of 2, so the 100x50 view grows to 200x100 and the offset
    // moves to (50,25), keeping the old centre: (200 - 100) / 2 and (100 - 50) / 2.
    EXPECT_TRUE(zoomScroll->pinch(3));
    EXPECT_THAT(delegate.takeCalls(),
                ElementsAre("willBeginZooming", "didScroll (50,25)", "didZoom 2", "didEndZooming 2"));
    EXPECT_EQ(delegate.zoomView->frame(), (kit::Rect{0, 0, 200, 100}));
    EXPECT_EQ(zoomScroll->contentSize(), (kit::Size{200, 100}));
    EXPECT_THAT(zoomScroll->describe(), ::testing::HasSubstr("zoom 2"));

    // Setting the scale directly reports didScroll and didZoom but neither the begin nor the end
    // of zooming.
    zoomScroll->setZoomScale(1);
    EXPECT_THAT(delegate.takeCalls(), ElementsAre("didScroll (0,0)", "didZoom 1"));
    EXPECT_EQ(delegate.zoomView->frame(), (kit::Rect{0, 0, 100, 50}));

    zoomScroll->setMaximumZoomScale(1);
    // A pinch returns false without any callback when the maximum leaves no room above the current
    // scale or when the delegate offers no view.
    EXPECT_FALSE(zoomScroll->pinch(2)) << "no room to zoom";
    delegate.zoomView = nullptr;
    zoomScroll->setMaximumZoomScale(2);
    EXPECT_FALSE(zoomScroll->pinch(2)) << "nothing to zoom";
    EXPECT_THAT(delegate.calls, IsEmpty());
}

TEST_F(ScrollViewTest, ObserversHearTheScrollingAfterTheDelegateUntilTheirTokenGoes) {
    std::vector<std::string> log;
    RecordingScrollDelegate table("delegate", log);
    RecordingScrollDelegate header("header", log);
    scroll->setDelegate(&table);
    auto token = scroll->addScrollObserver(header);

    // Dragging -60 goes above the top, so the view bounces back to 0; each event reaches the
    // delegate first and then the observer.
    scroll->drag({0, -60});
    EXPECT_THAT(log, ElementsAre("delegate willBeginDragging", "header willBeginDragging",
                                 "delegate didScroll (0,-60)", "header didScroll (0,-60)",
                                 "delegate didEndDragging decelerate", "header didEndDragging decelerate",
                                 "delegate willBeginDecelerating", "header willBeginDecelerating",
                                 "delegate didScroll (0,0)", "header didScroll (0,0)"));
    log.clear();
    // Dropping the token removes the observer, so only the delegate hears the end of the
    // deceleration.
    token.reset();
    advance(1);
    EXPECT_THAT(log, ElementsAre("delegate didEndDecelerating (0,0)"));

    // A ScrollView not owned by a shared_ptr rejects observers with logic_error.
    ScrollView unshared;
    EXPECT_THROW((void)unshared.addScrollObserver(header), std::logic_error);
}

} // namespace
