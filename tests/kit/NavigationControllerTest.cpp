/*
 * Checks NavigationController: what its stack operations return and remove, and which bad
 * arguments it refuses. It checks the order of appearance callbacks with and without animation, a
 * change made while another animation runs, and changes made before the controller is on screen.
 * It checks that a screen popping itself is released, and the frame the top screen gets beside the
 * bar. It checks the bar's appearance and title view. The tests rely on the scene fixture's `nav`,
 * `window`, named `screen`s, `show`, `advance`, `names` and `log`.
 */
#include "kit/GestureRecognizer.h"
#include "kit/NavigationItem.h"
#include "kit/TouchEvent.h"
#include "support/NavigationScene.h"

#include <stdexcept>

namespace {

using Strings = std::vector<std::string>;
using kit::NavigationController;
using kit::Rect;

// Advancing `kPush + 0.01` moves the clock just past the end of one push or pop animation.
constexpr double kPush = NavigationController::kTransitionDuration;

class NavigationControllerTest : public support::NavigationSceneTest {};

TEST_F(NavigationControllerTest, StackOperationsReturnWhatTheyRemoveAndKeepTheBackReferences) {
    show({"A", "B", "C", "D"});
    // A pop returns the controller it removed. `popToViewController` returns the list of removed
    // controllers, here only C.
    EXPECT_EQ(nav->popViewController(false), screen("D"));
    EXPECT_EQ(names(nav->popToViewController(screen("B"), false)), Strings{"C"});
    nav->pushViewController(screen("E"), false);
    // The list from popping to the root is in stack order from bottom to top: B, then E.
    EXPECT_EQ(names(nav->popToRootViewController(false)), (Strings{"B", "E"}));
    EXPECT_EQ(names(nav->viewControllers()), Strings{"A"});
    // The root cannot be popped: the pop gives nullptr and popping to the root gives an empty
    // list.
    EXPECT_EQ(nav->popViewController(false), nullptr) << "the root stays";
    EXPECT_TRUE(nav->popToRootViewController(false).empty());
    EXPECT_EQ(screen("A")->navigationController(), nav);
    for (const char* gone : {"B", "C", "D", "E"})
        EXPECT_EQ(screen(gone)->navigationController(), nullptr) << gone;
    // Without animation each change runs willDisappear, willAppear, didDisappear and didAppear in
    // that order. E loads its view only when first pushed.
    EXPECT_EQ(log->take(),
              (Strings{"D.willDisappear", "C.willAppear", "D.didDisappear", "C.didAppear", "C.willDisappear",
                       "B.willAppear", "C.didDisappear", "B.didAppear", "E.viewDidLoad", "B.willDisappear",
                       "E.willAppear", "B.didDisappear", "E.didAppear", "E.willDisappear", "A.willAppear",
                       "E.didDisappear", "A.didAppear"}));
}

TEST_F(NavigationControllerTest, ScreensShownElsewhereOrMissingAreRefused) {
    show({"A", "B"});
    // Each refusal throws std::invalid_argument and leaves the stack and the log untouched: a
    // screen already on this stack, nullptr, a screen not on the stack, the root of another
    // controller and a duplicate in a new stack.
    EXPECT_THROW(nav->pushViewController(screen("B"), false), std::invalid_argument);
    EXPECT_THROW(nav->pushViewController(nullptr, false), std::invalid_argument);
    EXPECT_THROW(nav->popToViewController(screen("X"), false), std::invalid_argument);
    auto other = std::make_shared<NavigationController>(screen("Y"));
    EXPECT_THROW(nav->pushViewController(screen("Y"), false), std::invalid_argument);
    EXPECT_THROW(nav->setViewControllers({screen("A"), screen("A")}, false), std::invalid_argument);
    EXPECT_EQ(names(nav->viewControllers()), (Strings{"A", "B"}));
    EXPECT_EQ(log->take(), Strings{});
}

// A popped screen still reaches its navigation controller while it is told it will disappear (a screen
// that hid the bar shows it again there), and no longer once it has disappeared.
TEST_F(NavigationControllerTest, PoppedScreenLeavesItsControllerOnlyAfterDidDisappear) {
    // Records whether the screen still reached its controller in each callback. `atDid` starts
    // true, so false proves the callback ran after the link was cut.
    struct Screen : kit::ViewController {
        void viewWillDisappear(bool) override { atWill = navigationController() != nullptr; }
        void viewDidDisappear(bool) override { atDid = navigationController() != nullptr; }
        bool atWill = false;
        bool atDid = true;
    };
    show({"A"});
    auto top = std::make_shared<Screen>();
    nav->pushViewController(top, false);
    nav->popViewController(true);
    EXPECT_TRUE(top->atWill);
    // During an animated pop, the screen keeps its controller until the animation ends.
    EXPECT_EQ(top->navigationController(), nav) << "until the animation ends";
    advance(kPush + 0.01);
    EXPECT_FALSE(top->atDid);
    EXPECT_EQ(top->navigationController(), nullptr);
}

// A second change while an animation runs first completes the running one at once; the callbacks of the
// two never interleave and every will- is matched by its did-.
TEST_F(NavigationControllerTest, ChangeDuringAnAnimationCompletesTheRunningOneFirst) {
    show({"A"});
    nav->pushViewController(screen("B"), true);
    // A push made during an animated push first completes the running one, with A's didDisappear
    // and B's didAppear. Only then does C's transition start.
    nav->pushViewController(screen("C"), true);
    EXPECT_EQ(log->take(), (Strings{"B.viewDidLoad", "A.willDisappear(animated)", "B.willAppear(animated)",
                                    "A.didDisappear(animated)", "B.didAppear(animated)", "C.viewDidLoad",
                                    "B.willDisappear(animated)", "C.willAppear(animated)"}));
    // A pop made during C's push finishes that push, then starts the transition from C back to B.
    nav->popViewController(true);
    EXPECT_EQ(log->take(), (Strings{"B.didDisappear(animated)", "C.didAppear(animated)",
                                    "C.willDisappear(animated)", "B.willAppear(animated)"}));
    advance(kPush + 0.01);
    EXPECT_EQ(log->take(), (Strings{"C.didDisappear(animated)", "B.didAppear(animated)"}));
    EXPECT_EQ(names(nav->viewControllers()), (Strings{"A", "B"}));
    const auto& shown = nav->view()->subviews();
    // After the animations only the top screen's view and the bar remain as subviews, in that
    // order.
    ASSERT_EQ(shown.size(), 2u) << "the top screen's view and the bar";
    EXPECT_EQ(shown[0], screen("B")->view());
    EXPECT_EQ(shown[1], nav->navigationBar());
}

TEST_F(NavigationControllerTest, StackChangesOffScreenCallNothingUntilTheControllerAppears) {
    // A controller not yet in a window logs nothing for its stack changes. Adding it to a window
    // loads only its own view. Becoming visible then runs the callbacks for the final top screen,
    // C, alone, and B is never loaded.
    nav = std::make_shared<support::RecordingNavigation>("Nav", log, screen("A"));
    nav->pushViewController(screen("B"), true);
    nav->popViewController(true);
    nav->pushViewController(screen("C"), true);
    EXPECT_EQ(log->take(), Strings{});
    window = std::make_shared<kit::Window>(Rect{0, 0, 320, 568});
    window->setRootViewController(nav);
    EXPECT_EQ(log->take(), (Strings{"Nav.viewDidLoad"}));
    window->makeKeyAndVisible();
    EXPECT_EQ(log->take(),
              (Strings{"Nav.willAppear", "C.viewDidLoad", "C.willAppear", "Nav.didAppear", "C.didAppear"}));
}

// The screen's own back control pops it; the pop releases the screen and with it the control, while the
// control is still running its action.
TEST_F(NavigationControllerTest, BackControlThatPopsItsOwnScreenIsSafe) {
    // A minimal gesture recognizer whose only override is its kind name.
    struct Tap : kit::GestureRecognizer {
        std::string kindName() const override { return "Tap"; }
    };
    struct BackView : kit::View {
        using View::View;
        // Pops its own screen, which can release this view while the method is still running.
        void touchesEnded(const kit::TouchEvent&) override {
            if (auto nav = screen.lock()->navigationController())
                nav->popViewController(false);
        }
        std::weak_ptr<kit::ViewController> screen;
    };
    show({"A"});
    for (const bool animated : {false, true}) {
        std::weak_ptr<kit::ViewController> weak;
        std::weak_ptr<kit::GestureRecognizer> weakTap;
        {
            auto detail = std::make_shared<kit::ViewController>();
            auto tap = std::make_shared<Tap>();
            tap->addTarget(
                [screen = std::weak_ptr<kit::ViewController>(detail), animated](kit::GestureRecognizer&) {
                    screen.lock()->navigationController()->popViewController(animated);
                });
            detail->view()->addGestureRecognizer(tap);
            weak = detail;
            weakTap = tap;
            nav->pushViewController(detail, false);
        }
        // Locking keeps the recognizer alive through `fire`, even though the pop it triggers
        // releases `detail`.
        weakTap.lock()->fire();
        advance(kPush + 0.01);
        // Once the animation, if any, is over, nothing holds the popped screen, so it is
        // destroyed.
        EXPECT_TRUE(weak.expired()) << "animated " << animated;
        EXPECT_EQ(names(nav->viewControllers()), Strings{"A"});
    }

    // The same through a touch: the window holds the view while it handles the touch.
    std::weak_ptr<kit::ViewController> weak;
    {
        auto detail = std::make_shared<kit::ViewController>();
        auto back = std::make_shared<BackView>(Rect{0, 80, 44, 44});
        back->screen = detail;
        detail->view()->addSubview(back);
        weak = detail;
        nav->pushViewController(detail, false);
    }
    // Both phases hit (10,100), inside the back view's frame (0,80,44,44), so the view gets the
    // touch and pops its screen.
    window->sendEvent({kit::TouchEvent::Phase::Began, {10, 100}, {10, 100}});
    window->sendEvent({kit::TouchEvent::Phase::Ended, {10, 100}, {10, 100}});
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(names(nav->viewControllers()), Strings{"A"});
}

// One layout case: the screen size, the edges the top screen extends under, whether the bar is
// hidden, and the frame expected for the top screen's view.
struct LayoutCase {
    const char* name;
    kit::Size screen;
    kit::RectEdge edges;
    bool barHidden;
    Rect expected;
};

class NavigationLayoutTest : public support::NavigationSceneTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(NavigationLayoutTest, TopScreenFillsWhatTheBarLeaves) {
    const LayoutCase& c = GetParam();
    kit::Application::shared().setMainScreenSize(c.screen);
    // The edges are set before the push, so the first layout already uses them.
    screen("B")->setEdgesForExtendedLayout(c.edges);
    show({"A"});
    nav->pushViewController(screen("B"), false);
    // The bar is hidden with animation, yet the frame is checked without advancing the clock, so
    // the case expects the final frame at once.
    nav->setNavigationBarHidden(c.barHidden, true);
    EXPECT_EQ(screen("B")->view()->frame(), c.expected);
    // The bar keeps its frame of (0,20,320,44) even while it is hidden.
    EXPECT_EQ(nav->navigationBar()->frame(), (Rect{0, 20, 320, 44}));
    EXPECT_EQ(nav->navigationBar()->isHidden(), c.barHidden);
}

// Below the bar the view starts at 20 + 44 = 64, leaving 568 - 64 = 504 or 480 - 64 = 416.
// Extending under all edges or hiding the bar gives the whole screen.
INSTANTIATE_TEST_SUITE_P(
    Frames, NavigationLayoutTest,
    ::testing::Values(
        LayoutCase{"BelowTheBar", {320, 568}, kit::RectEdge::None, false, {0, 64, 320, 504}},
        LayoutCase{"BelowTheBarOnA480PointScreen", {320, 480}, kit::RectEdge::None, false, {0, 64, 320, 416}},
        LayoutCase{"UnderTheBar", {320, 568}, kit::RectEdge::All, false, {0, 0, 320, 568}},
        LayoutCase{"BarHidden", {320, 568}, kit::RectEdge::None, true, {0, 0, 320, 568}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationControllerTest, BarShowsTheTopItemsTitleViewAndTakesTheAppearanceSetAtStartUp) {
    // The appearance is set before `show`, so the bar created then takes these values.
    auto& look = kit::NavigationBar::appearance();
    look.barTintColor = kit::Color::rgb(11, 200, 240);
    look.titleTextAttributes = {kit::Color::rgb(11, 200, 240),
                                kit::Font::named("HelveticaNeue-CondensedBlack", 21)};
    show({"A"});
    const auto& bar = nav->navigationBar();
    EXPECT_EQ(bar->barTintColor(), kit::Color::rgb(11, 200, 240));
    EXPECT_EQ(bar->titleTextAttributes(), look.titleTextAttributes);

    auto segments = std::make_shared<kit::View>(Rect{0, 0, 150, 30});
    screen("B")->navigationItem()->setTitleView(segments);
    nav->pushViewController(screen("B"), false);
    EXPECT_EQ(segments->superview(), bar.get());
    // The title view is centred in the bar: x is (320 - 150) / 2 = 85 and y is (44 - 30) / 2 = 7.
    EXPECT_EQ(segments->frame(), (Rect{85, 7, 150, 30}));

    auto later = std::make_shared<kit::View>(Rect{0, 0, 100, 20});
    // Setting a new title view on the top item swaps it into the bar and removes the old one.
    screen("B")->navigationItem()->setTitleView(later);
    EXPECT_EQ(segments->superview(), nullptr);
    EXPECT_EQ(later->superview(), bar.get());

    screen("A")->navigationItem()->setTitle("联系");
    // Popping B removes its title view. The bar's top item becomes A's, whose describe line shows
    // A's title.
    nav->popViewController(false);
    EXPECT_EQ(later->superview(), nullptr);
    EXPECT_EQ(bar->topItem(), screen("A")->navigationItem());
    EXPECT_EQ(bar->describe(), "NavigationBar (0,20,320,44) \"联系\"");
}

} // namespace
