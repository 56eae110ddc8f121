// The order of the appearance callbacks for every way a screen comes on or goes off, as the framework
// delivers them:
//   navigation (push, pop, pop to root, pop to a screen, set the stack):
//     old.willDisappear, new.willAppear | old.didDisappear, new.didAppear
//   presentation and dismissal (the outgoing side first, the incoming side ends first):
//     from.willDisappear, to.willAppear | to.didAppear, from.didDisappear
// A new screen's viewDidLoad comes before any of them; a container hears each callback before the
// screen it shows. "|" is the animation: animated, what follows it comes only after the duration.
#include "support/NavigationScene.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using kit::NavigationController;
using kit::ViewController;

class AppearanceOrderTest;

struct AppearanceCase {
    std::string name;
    Strings stack;
    std::function<void(AppearanceOrderTest&)> act;
    Strings atOnce;
    Strings afterAnimation;
    double duration = 0;
};

void PrintTo(const AppearanceCase& c, std::ostream* out) {
    *out << c.name;
}

class AppearanceOrderTest : public support::NavigationSceneTest,
                            public ::testing::WithParamInterface<AppearanceCase> {
public:
    using NavigationSceneTest::log;
    using NavigationSceneTest::nav;
    using NavigationSceneTest::screen;
};

TEST_P(AppearanceOrderTest, CallbacksComeInTheFrameworksOrder) {
    const AppearanceCase& c = GetParam();
    show(c.stack);
    c.act(*this);
    EXPECT_EQ(log->take(), c.atOnce);
    if (c.duration > 0) {
        advance(c.duration - 0.01);
        EXPECT_EQ(log->take(), Strings{}) << "nothing may complete before the animation's duration";
        advance(0.02);
    } else {
        runPending();
    }
    EXPECT_EQ(log->take(), c.afterAnimation);
}

constexpr double kPush = NavigationController::kTransitionDuration;
constexpr double kPresent = ViewController::kPresentationDuration;

void presentModal(AppearanceOrderTest& t, bool animated) {
    t.screen("A")->presentViewController(t.screen("M"), animated);
}

const AppearanceCase kCases[] = {
    {"PushAnimated",
     {"A"},
     [](auto& t) { t.nav->pushViewController(t.screen("B"), true); },
     {"B.viewDidLoad", "A.willDisappear(animated)", "B.willAppear(animated)"},
     {"A.didDisappear(animated)", "B.didAppear(animated)"},
     kPush},
    {"Push",
     {"A"},
     [](auto& t) { t.nav->pushViewController(t.screen("B"), false); },
     {"B.viewDidLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"},
     {}},
    {"PopAnimated",
     {"A", "B"},
     [](auto& t) { t.nav->popViewController(true); },
     {"B.willDisappear(animated)", "A.willAppear(animated)"},
     {"B.didDisappear(animated)", "A.didAppear(animated)"},
     kPush},
    {"Pop",
     {"A", "B"},
     [](auto& t) { t.nav->popViewController(false); },
     {"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"},
     {}},
    // The screens between the root and the top were never on screen: they hear nothing.
    {"PopToRootAnimated",
     {"A", "B", "C"},
     [](auto& t) { t.nav->popToRootViewController(true); },
     {"C.willDisappear(animated)", "A.willAppear(animated)"},
     {"C.didDisappear(animated)", "A.didAppear(animated)"},
     kPush},
    {"PopToRoot",
     {"A", "B", "C"},
     [](auto& t) { t.nav->popToRootViewController(false); },
     {"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"},
     {}},
    {"PopToScreenAnimated",
     {"A", "B", "C", "D"},
     [](auto& t) { t.nav->popToViewController(t.screen("B"), true); },
     {"D.willDisappear(animated)", "B.willAppear(animated)"},
     {"D.didDisappear(animated)", "B.didAppear(animated)"},
     kPush},
    {"PopToScreen",
     {"A", "B", "C", "D"},
     [](auto& t) { t.nav->popToViewController(t.screen("B"), false); },
     {"D.willDisappear", "B.willAppear", "D.didDisappear", "B.didAppear"},
     {}},
    {"SetStackAnimated",
     {"A", "B"},
     [](auto& t) {
         t.nav->setViewControllers({t.screen("A"), t.screen("C")}, true);
     },
     {"C.viewDidLoad", "B.willDisappear(animated)", "C.willAppear(animated)"},
     {"B.didDisappear(animated)", "C.didAppear(animated)"},
     kPush},
    // The top stays: nobody appears or disappears, and the new root is not even loaded.
    {"SetStackKeepingTheTop",
     {"A", "B"},
     [](auto& t) {
         t.nav->setViewControllers({t.screen("C"), t.screen("B")}, true);
     },
     {},
     {}},
    {"PresentAnimated",
     {"A"},
     [](auto& t) { presentModal(t, true); },
     {"M.viewDidLoad", "Nav.willDisappear(animated)", "A.willDisappear(animated)", "M.willAppear(animated)"},
     {"M.didAppear(animated)", "Nav.didDisappear(animated)", "A.didDisappear(animated)"},
     kPresent},
    {"Present",
     {"A"},
     [](auto& t) { presentModal(t, false); },
     {"M.viewDidLoad", "Nav.willDisappear", "A.willDisappear", "M.willAppear", "M.didAppear",
      "Nav.didDisappear", "A.didDisappear"},
     {}},
    {"DismissAnimated",
     {"A"},
     [](auto& t) {
         presentModal(t, false);
         t.log->take();
         t.screen("M")->dismissViewController(true);
     },
     {"M.willDisappear(animated)", "Nav.willAppear(animated)", "A.willAppear(animated)"},
     {"Nav.didAppear(animated)", "A.didAppear(animated)", "M.didDisappear(animated)"},
     kPresent},
    {"Dismiss",
     {"A"},
     [](auto& t) {
         presentModal(t, false);
         t.log->take();
         t.screen("A")->dismissViewController(false);
     },
     {"M.willDisappear", "Nav.willAppear", "A.willAppear", "Nav.didAppear", "A.didAppear", "M.didDisappear"},
     {}},
    // A presented navigation controller brings its own root on, after itself.
    {"PresentNavigationAnimated",
     {"A"},
     [](auto& t) {
         auto modal = std::make_shared<support::RecordingNavigation>("Modal", t.log, t.screen("P"));
         t.screen("A")->presentViewController(modal, true);
     },
     {"Modal.viewDidLoad", "Nav.willDisappear(animated)", "A.willDisappear(animated)",
      "Modal.willAppear(animated)", "P.viewDidLoad", "P.willAppear(animated)"},
     {"Modal.didAppear(animated)", "P.didAppear(animated)", "Nav.didDisappear(animated)",
      "A.didDisappear(animated)"},
     kPresent},
};

INSTANTIATE_TEST_SUITE_P(Transitions, AppearanceOrderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
