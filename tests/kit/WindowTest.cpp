/*
 * Tests the window: when its root controller appears, how the root of a visible window is swapped
 * or cleared, and how touches are delivered. Touches are sent through sendEvent, which a subclass
 * can override to see each event before passing it on. The test checks that a touch goes to the
 * view it began in, and that a view which does not handle touches hands them up to its superview.
 */
#include "kit/Application.h"
#include "kit/TouchEvent.h"
#include "support/NavigationScene.h"

namespace {

using Strings = std::vector<std::string>;
using kit::Rect;
using kit::TouchEvent;

class WindowTest : public support::NavigationSceneTest {};

TEST_F(WindowTest, RootAppearsWhenTheWindowIsMadeVisibleAndFillsIt) {
    // A new window starts hidden and is not key until makeKeyAndVisible is called.
    auto small = std::make_shared<kit::Window>(Rect{0, 0, 320, 480});
    EXPECT_TRUE(small->isHidden());
    // Setting the root loads its view at once and sizes it to the window, but the appear calls
    // wait until the window becomes visible.
    small->setRootViewController(screen("A"));
    EXPECT_EQ(log->take(), Strings{"A.viewDidLoad"});
    EXPECT_EQ(screen("A")->view()->frame(), (Rect{0, 0, 320, 480}));
    EXPECT_FALSE(small->isKeyWindow());
    small->makeKeyAndVisible();
    // A second makeKeyAndVisible sends no appearance calls again.
    small->makeKeyAndVisible();
    EXPECT_EQ(log->take(), (Strings{"A.willAppear", "A.didAppear"}));
    EXPECT_TRUE(small->isKeyWindow());
    EXPECT_EQ(kit::Application::shared().keyWindow(), small);
    EXPECT_EQ(kit::Application::shared().windows(), std::vector<std::shared_ptr<kit::Window>>{small});
}

TEST_F(WindowTest, ChangingTheRootOfAVisibleWindowSwapsTheScreens) {
    show({"A"});
    ASSERT_TRUE(screen("A")->presentViewController(screen("M"), false));
    log->take();
    // The screen that leaves is M, the one on show, not A, and B's calls are interleaved with M's.
    window->setRootViewController(screen("B"));
    // What was on show (the presented screen) leaves; the new root comes on.
    EXPECT_EQ(log->take(),
              (Strings{"B.viewDidLoad", "M.willDisappear", "B.willAppear", "M.didDisappear", "B.didAppear"}));
    EXPECT_EQ(window->subviews(), std::vector<kit::ViewPtr>{screen("B")->view()});
    EXPECT_EQ(window->rootViewController(), screen("B"));
    EXPECT_EQ(screen("B")->view()->frame(), window->bounds());
    // A null root sends B's disappear calls and leaves the window with no subviews.
    window->setRootViewController(nullptr);
    EXPECT_EQ(log->take(), (Strings{"B.willDisappear", "B.didDisappear"}));
    EXPECT_TRUE(window->subviews().empty());
}

// Touches go to the view they began in, whatever they cross later; a view that does not handle them
// passes them to its superview. A window subclass sees every event first.
TEST_F(WindowTest, TouchesAreDeliveredByHitTestingAfterTheWindowsOwnLook) {
    struct Pad : kit::View {
        using View::View;
        void touchesBegan(const TouchEvent& e) override { record("began", e); }
        void touchesMoved(const TouchEvent& e) override { record("moved", e); }
        void touchesEnded(const TouchEvent& e) override { record("ended", e); }
        void record(const std::string& phase, const TouchEvent& e) {
            // Records the phase with the location cut to whole numbers.
            seen.push_back(phase + " " + std::to_string(int(e.location.x)) + "," +
                           std::to_string(int(e.location.y)));
        }
        Strings seen;
    };
    struct WatchingWindow : kit::Window {
        using Window::Window;
        void sendEvent(const TouchEvent& event) override {
            // Records the phase number before handing the event to the base class, so every event
            // is seen whether or not a view takes it.
            seen.push_back(int(event.phase));
            Window::sendEvent(event);
        }
        std::vector<int> seen;
    };
    auto watching = std::make_shared<WatchingWindow>(Rect{0, 0, 320, 568});
    watching->setRootViewController(screen("A"));
    watching->makeKeyAndVisible();
    auto pad = std::make_shared<Pad>(Rect{100, 100, 100, 100});
    auto label = std::make_shared<kit::View>(Rect{10, 10, 20, 20});
    pad->addSubview(label);
    screen("A")->view()->addSubview(pad);

    // The touch begins at 115,115, inside label, which spans 110 to 130 in window points. The
    // plain label passes the touch to pad, and the later move and lift at 300,500 still go to pad.
    watching->sendEvent({TouchEvent::Phase::Began, {115, 115}, {115, 115}});
    watching->sendEvent({TouchEvent::Phase::Moved, {300, 500}, {115, 115}});
    watching->sendEvent({TouchEvent::Phase::Ended, {300, 500}, {300, 500}});
    // The touch at 5,5 hits no part of pad, so pad records nothing for it, while the window still
    // sees its began and ended phases.
    watching->sendEvent({TouchEvent::Phase::Began, {5, 5}, {5, 5}});
    watching->sendEvent({TouchEvent::Phase::Ended, {5, 5}, {5, 5}});
    EXPECT_EQ(pad->seen, (Strings{"began 115,115", "moved 300,500", "ended 300,500"}));
    // The phase numbers of the five events: 0, 1 and 2 for the first touch's began, moved and
    // ended, then 0 and 2 for the second touch.
    EXPECT_EQ(watching->seen, (std::vector<int>{0, 1, 2, 0, 2}));
}

} // namespace
