/*
 * Tests the view controller's lazy view loading and its chain of modal presentations. Most tests
 * use NavigationSceneTest: show({"A"}) sets up a window whose root is the container nav holding
 * screen A, screen looks up a controller by name, log records appearance callbacks and take drains
 * them, and advance moves the clock so animations end. The presentation tests check which
 * controller counts as presenting and where the presented view sits among the window's subviews.
 * They also check the order in which will/did appear and disappear calls and completion blocks
 * arrive.
 */
#include "support/NavigationScene.h"

#include <stdexcept>

namespace {

using Strings = std::vector<std::string>;
using kit::Rect;
using kit::ViewController;

TEST(ViewControllerLoadingTest, ViewLoadsOnFirstUseOnly) {
    // Screen counts its loadView and viewDidLoad calls. Because viewDidLoad calls view(), the test
    // proves the view is already set by then and that this call starts no second load.
    struct Screen : ViewController {
        void loadView() override {
            ++loads;
            setView(std::make_shared<kit::View>(Rect{0, 0, 100, 100}));
        }
        void viewDidLoad() override {
            ++didLoads;
            view()->setTag(7); // the view is there already
        }
        int loads = 0;
        int didLoads = 0;
    };
    auto screen = std::make_shared<Screen>();
    EXPECT_FALSE(screen->isViewLoaded());
    // The first view() call loads the view; the second returns the same pointer without loading
    // again, so each count stays at 1.
    const kit::ViewPtr first = screen->view();
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(screen->view(), first);
    EXPECT_EQ(first->tag(), 7);
    EXPECT_EQ(screen->loads, 1);
    EXPECT_EQ(screen->didLoads, 1);
}

TEST(ViewControllerLoadingTest, LoadViewThatMakesNoViewIsAnError) {
    struct NoView : ViewController {
        // A loadView that sets no view, and one that calls view() while loading, each make view()
        // throw logic_error.
        void loadView() override {}
    };
    struct AsksForItself : ViewController {
        void loadView() override { view(); }
    };
    EXPECT_THROW(std::make_shared<NoView>()->view(), std::logic_error);
    EXPECT_THROW(std::make_shared<AsksForItself>()->view(), std::logic_error);
}

class PresentationTest : public support::NavigationSceneTest {};

TEST_F(PresentationTest, PresentedScreenCoversTheWindowAndTheCompletionFollowsItsCallbacks) {
    show({"A"});
    bool completed = false;
    ASSERT_TRUE(screen("A")->presentViewController(screen("M"), true, [&] {
        log->add("completion");
        completed = true;
    }));
    // The presented view takes the window's bounds and is placed last among the window's subviews,
    // on top.
    EXPECT_EQ(screen("M")->view()->frame(), window->bounds());
    EXPECT_EQ(window->subviews().back(), screen("M")->view());
    EXPECT_EQ(nav->presentedViewController(), screen("M"));
    EXPECT_EQ(screen("A")->presentedViewController(), screen("M"))
        << "asked of a screen inside the container";
    // Presenting from A inside nav makes nav the presenting controller, while A still reports M as
    // the controller it presented.
    EXPECT_EQ(screen("M")->presentingViewController(), nav) << "the outermost container presents";
    // The completion runs only once the animation time has passed and after the appearance
    // callbacks, so it is the last entry in the log.
    advance(kit::ViewController::kPresentationDuration + 0.01);
    EXPECT_TRUE(completed);
    EXPECT_EQ(log->take().back(), "completion");
    // Once nav's view is covered, it is removed from the window.
    EXPECT_EQ(nav->view()->superview(), nullptr) << "covered full-screen, it leaves the window";

    completed = false;
    // A dismissal without animation runs its completion at once and leaves nav's view as the
    // window's only subview.
    ASSERT_TRUE(screen("M")->dismissViewController(false, [&] { completed = true; }));
    EXPECT_TRUE(completed);
    EXPECT_EQ(window->subviews(), std::vector<kit::ViewPtr>{nav->view()});
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(screen("M")->presentingViewController(), nullptr);
}

TEST_F(PresentationTest, PresentingIsRefusedWhenAlreadyPresentingOrOutsideAWindow) {
    show({"A"});
    bool completed = false;
    auto offWindow = std::make_shared<ViewController>();
    // A controller in no window refuses to present and does not run the completion; a second
    // presentation while M is on show is refused the same way.
    EXPECT_FALSE(offWindow->presentViewController(screen("M"), false, [&] { completed = true; }));
    ASSERT_TRUE(screen("A")->presentViewController(screen("M"), false));
    EXPECT_FALSE(screen("A")->presentViewController(screen("N"), false, [&] { completed = true; }));
    EXPECT_FALSE(completed);
    EXPECT_EQ(nav->presentedViewController(), screen("M"));
    // Presenting A, which is part of a navigation stack, throws invalid_argument instead of
    // returning false.
    EXPECT_THROW(screen("N")->presentViewController(screen("A"), false), std::invalid_argument)
        << "a screen of a stack cannot be presented";
    EXPECT_FALSE(offWindow->dismissViewController(false, [&] { completed = true; }));
    EXPECT_FALSE(completed);
}

// Dismissing from the bottom takes every screen presented above it away; only the one on show is seen
// leaving, and the bottom comes back.
TEST_F(PresentationTest, DismissingFromBelowRemovesTheWholeChain) {
    show({"A"});
    ASSERT_TRUE(screen("A")->presentViewController(screen("M"), false));
    ASSERT_TRUE(screen("M")->presentViewController(screen("N"), false));
    log->take();
    // Dismissing from A takes both M and N away, but only N, the screen on show, gets disappear
    // calls; M gets none.
    ASSERT_TRUE(screen("A")->dismissViewController(true));
    EXPECT_EQ(log->take(),
              (Strings{"N.willDisappear(animated)", "Nav.willAppear(animated)", "A.willAppear(animated)"}));
    // While the dismissal animates, N's view stays in the window above nav's view; it leaves only
    // when the time has passed.
    EXPECT_EQ(window->subviews(), (std::vector<kit::ViewPtr>{nav->view(), screen("N")->view()}));
    advance(kit::ViewController::kPresentationDuration + 0.01);
    EXPECT_EQ(log->take(),
              (Strings{"Nav.didAppear(animated)", "A.didAppear(animated)", "N.didDisappear(animated)"}));
    EXPECT_EQ(window->subviews(), std::vector<kit::ViewPtr>{nav->view()});
    EXPECT_EQ(screen("M")->presentedViewController(), nullptr);
    EXPECT_FALSE(screen("N")->isOnScreen());
}

// A second presentation change while one animates completes the first at once.
TEST_F(PresentationTest, DismissDuringThePresentationAnimationCompletesItFirst) {
    show({"A"});
    ASSERT_TRUE(screen("A")->presentViewController(screen("M"), true));
    log->take();
    // A dismissal that starts during the presentation animation first sends the pending did calls
    // of that presentation, then the will calls of the dismissal.
    ASSERT_TRUE(screen("M")->dismissViewController(true));
    EXPECT_EQ(log->take(),
              (Strings{"M.didAppear(animated)", "Nav.didDisappear(animated)", "A.didDisappear(animated)",
                       "M.willDisappear(animated)", "Nav.willAppear(animated)", "A.willAppear(animated)"}));
    advance(kit::ViewController::kPresentationDuration + 0.01);
    EXPECT_EQ(log->take(),
              (Strings{"Nav.didAppear(animated)", "A.didAppear(animated)", "M.didDisappear(animated)"}));
}

// A dismissed screen may be shown again before its dismissal has finished animating; the end of the
// animation leaves it where it is now.
TEST_F(PresentationTest, ScreenShownAgainDuringItsDismissalStaysShown) {
    show({"A"});
    ASSERT_TRUE(screen("A")->presentViewController(screen("M"), false));
    ASSERT_TRUE(screen("M")->dismissViewController(true));
    // M is pushed onto nav while its dismissal animates; when the animation ends, M's view stays
    // inside nav's view and is not taken out of it.
    nav->pushViewController(screen("M"), false);
    advance(kit::ViewController::kPresentationDuration + 0.01);
    EXPECT_EQ(screen("M")->view()->superview(), nav->view().get());
    EXPECT_EQ(window->subviews(), std::vector<kit::ViewPtr>{nav->view()});
}

} // namespace
