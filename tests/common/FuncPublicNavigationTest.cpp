/*
 * Drives FuncPublic's tab navigation on one NavgationController stack: the home screen at the
 * root, with the position and settings screens made by InstanceVC through factories in
 * ScreenRegistry. TransitionView swaps the tab screen above the root, PushAnimation and
 * PopAnimation move the top, and a posted "GotoRoot" goes back to the home screen. Every screen
 * records its lifecycle callbacks into one shared CallbackLog, and the cases compare the stack,
 * that log, and FuncPublic's CurrentShowNavigationIndex_ and IsHomeEnter_ after each step. The
 * remaining tests check the bottom bar (DownVC) that InstanceDown builds into whichever tab screen
 * appears.
 */
#include "common/CustomWindow.h"
#include "common/DownVC.h"
#include "common/FuncPublic.h"
#include "common/NavgationController.h"
#include "common/ScreenRegistry.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "support/ManualRuntime.h"
#include "support/RecordingScreen.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using Strings = std::vector<std::string>;

// A tab screen (or the home screen): it puts the bottom bar under itself each time it comes on screen.
class FakeTabScreen : public support::RecordingScreen {
public:
    using support::Recording<kit::ViewController>::Recording;
    // The bar is rebuilt after the recorded callback, on every appearance, so it follows whichever
    // tab screen comes on.
    void viewWillAppear(bool animated) override {
        support::RecordingScreen::viewWillAppear(animated);
        FuncPublic::InstanceDown(*this);
    }
};

// The start-up's scene: a visible window whose navigation controller (type 1) has the home screen as
// its root; "GotoRoot" handled as AppDelegate handles it; the home screen's set-up has created the
// position screen ("Pos", tab 1) and the settings screen ("Set", tab 2). Other screens are made on
// first use and kept only by whoever holds them.
class TabStackTest : public support::ManualRuntimeTest {
protected:
    TabStackTest() {
        // The factories name their screens "Pos" and "Set", the names used in the callback log and
        // in screen().
        ScreenRegistry::shared().add("Location2VC", [this] { return tabScreen("Pos"); });
        ScreenRegistry::shared().add("SettingVC", [this] { return tabScreen("Set"); });
        home = std::make_shared<FakeTabScreen>("Home", log);
        // m_screens holds weak pointers, so the fixture never keeps a screen alive; screen() then
        // returns null for one that has been released, and at() throws for a name never made.
        m_screens["Home"] = home;
        nav = std::make_shared<NavgationController>(home, 1);
        window = std::make_shared<CustomWindow>(kit::Application::shared().mainScreenBounds());
        window->setRootViewController(nav);
        // TransitionView needs homeScreen set; without it a switch throws std::logic_error.
        FuncPublic::SharedFuncPublic().homeScreen = home;
        window->makeKeyAndVisible();
        // The creation order fixes the order of NavigationArray and so which kept screen tab 1 and
        // tab 2 show.
        FuncPublic::InstanceVC("Location2VC", *home);
        FuncPublic::InstanceVC("SettingVC", *home);
        // Drops the set-up's callbacks so that tests start from an empty log.
        log->take();
    }

    kit::ViewControllerPtr tabScreen(const std::string& name) {
        auto screen = std::make_shared<FakeTabScreen>(name, log);
        m_screens[name] = screen;
        return screen;
    }
    kit::ViewControllerPtr screen(const std::string& name) { return m_screens.at(name).lock(); }

    // "tab <k>", "push <name>" (from the top screen), "pop" (the top screen), "GotoRoot" (posted); each
    // step's animation is let finish.
    void run(const std::string& step) {
        std::istringstream words(step);
        std::string verb, argument;
        words >> verb >> argument;
        if (verb == "tab") {
            FuncPublic::TransitionView(std::stoi(argument));
        } else if (verb == "push") {
            auto pushed = std::make_shared<support::RecordingScreen>(argument, log);
            m_screens[argument] = pushed;
            // Pushed screens are plain RecordingScreens, so unlike tab screens they do not rebuild
            // the bar.
            FuncPublic::PushAnimation(*nav->topViewController(), pushed);
        } else if (verb == "pop") {
            FuncPublic::PopAnimation(*nav->topViewController());
        } else if (verb == "GotoRoot") {
            runtime.notificationCenter().post("GotoRoot");
        } else {
            // FAIL returns from run, so an unknown step also skips the advance below.
            FAIL() << "unknown step " << step;
        }
        // Moves the manual clock one second so each step's callbacks are logged before the next
        // step.
        advance(1);
    }

    Strings stack() const {
        Strings names;
        for (const auto& controller : nav->viewControllers())
            names.push_back(std::dynamic_pointer_cast<support::RecordingScreen>(controller)->name());
        return names;
    }

    // The tab whose label the bottom bar on show highlights; -1 when none or more than one is.
    static int highlightedTab() {
        // -1 means none found yet and -2 more than one: if tabs 0 and 2 are both highlighted it
        // goes 0, then -2, and -1 is returned. A label in any third colour returns -1 at once.
        int highlighted = -1;
        for (int tab = 0; tab < DownVC::kTabCount; ++tab) {
            const auto label = labelOf(tab);
            if (label->textColor() == kit::Color::rgb(0, 201, 236))
                highlighted = highlighted == -1 ? tab : -2;
            else if (label->textColor() != kit::Color::rgb(83, 83, 83))
                return -1;
        }
        return highlighted < 0 ? -1 : highlighted;
    }
    static kit::ViewPtr bar() { return FuncPublic::SharedFuncPublic().downVC->view(); }
    static std::shared_ptr<kit::Button> buttonOf(int tab) {
        // Bar buttons are tagged kFirstButtonTag plus their tab index.
        return std::dynamic_pointer_cast<kit::Button>(bar()->viewWithTag(DownVC::kFirstButtonTag + tab));
    }
    // The labels follow the buttons: separator, then button and label per tab.
    static std::shared_ptr<kit::Label> labelOf(int tab) {
        // Subview 0 is the separator; tab k's button is at 1 + 2k and its label at 2 + 2k, so tab
        // 1's label is at 4.
        return std::dynamic_pointer_cast<kit::Label>(
            bar()->subviews().at(2 + 2 * static_cast<std::size_t>(tab)));
    }

    std::shared_ptr<support::CallbackLog> log = std::make_shared<support::CallbackLog>();
    std::shared_ptr<FakeTabScreen> home;
    std::shared_ptr<NavgationController> nav;
    std::shared_ptr<CustomWindow> window;
    // The observer maps the posted "GotoRoot" to FuncPublic::GotoRoot for as long as the fixture
    // holds this token.
    kit::ObserverToken gotoRoot = runtime.notificationCenter().addObserver(
        "GotoRoot", [](const kit::Notification&) { FuncPublic::GotoRoot(); });

private:
    std::map<std::string, std::weak_ptr<kit::ViewController>> m_screens;
};

// One navigation case: steps run first, the step under test, then the expected stack, log, tab
// index and home flag.
struct MoveCase {
    const char* what;
    Strings before;
    const char* step;
    Strings stack;
    Strings callbacks;
    int index;
    bool homeEnter;
};

// "(animated)" marks a callback received with animation. On a switch, the tab screen shown before
// is told didDisappear once more, ahead of the stack's own callbacks, even when it is no longer on
// the stack.
const MoveCase kMoves[] = {
    {"first switch to tab 1 loads and pushes the position screen",
     {},
     "tab 1",
     {"Home", "Pos"},
     {"Pos.viewDidLoad", "Home.willDisappear", "Pos.willAppear", "Home.didDisappear", "Pos.didAppear"},
     1,
     false},
    {"tab 1 to tab 2 goes straight across, the position screen told it left (animated)",
     {"tab 1"},
     "tab 2",
     {"Home", "Set"},
     {"Pos.didDisappear(animated)", "Set.viewDidLoad", "Pos.willDisappear", "Set.willAppear",
      "Pos.didDisappear", "Set.didAppear"},
     2,
     false},
    {"the tab on show does not move", {"tab 2"}, "tab 2", {"Home", "Set"}, {}, 2, false},
    {"a sub-screen of tab 2 leaves with the settings screen on a switch to tab 1",
     {"tab 1", "tab 2", "push Person"},
     "tab 1",
     {"Home", "Pos"},
     {"Set.didDisappear(animated)", "Person.willDisappear", "Pos.willAppear", "Person.didDisappear",
      "Pos.didAppear"},
     1,
     false},
    {"GotoRoot from tab 1 pops the position screen",
     {"tab 1"},
     "GotoRoot",
     {"Home"},
     {"Pos.didDisappear", "Pos.willDisappear", "Home.willAppear", "Pos.didDisappear", "Home.didAppear"},
     0,
     true},
    {"GotoRoot from a sub-screen of tab 2 removes it with the settings screen, without animation",
     {"tab 2", "push Person"},
     "GotoRoot",
     {"Home"},
     {"Set.didDisappear", "Person.willDisappear", "Home.willAppear", "Person.didDisappear", "Home.didAppear"},
     0,
     true},
    {"GotoRoot from tab 2 after its sub-screen went back (and is gone)",
     {"tab 2", "push Person", "pop"},
     "GotoRoot",
     {"Home"},
     {"Set.didDisappear", "Set.willDisappear", "Home.willAppear", "Set.didDisappear", "Home.didAppear"},
     0,
     true},
    {"GotoRoot on tab 0 when the position screen was shown last does nothing",
     {"tab 1", "GotoRoot"},
     "GotoRoot",
     {"Home"},
     {},
     0,
     true},
    {"GotoRoot on tab 0 pops the screen pushed from the home screen, animated",
     {"tab 1", "GotoRoot", "push Add"},
     "GotoRoot",
     {"Home"},
     {"Pos.didDisappear", "Add.willDisappear(animated)", "Home.willAppear(animated)",
      "Add.didDisappear(animated)", "Home.didAppear(animated)"},
     0,
     true},
    {"switching to tab 1 after a return pushes the kept position screen again",
     {"tab 1", "GotoRoot"},
     "tab 1",
     {"Home", "Pos"},
     {"Home.willDisappear", "Pos.willAppear", "Home.didDisappear", "Pos.didAppear"},
     1,
     false},
};

// Lets gtest print a case by its description in test names and failure messages.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.what;
}

class TabMoveTest : public TabStackTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TabMoveTest, MovesTheOneStack) {
    const MoveCase& c = GetParam();
    for (const std::string& step : c.before)
        run(step);
    // Clears the callbacks of the lead-in steps so that only c.step's callbacks are compared.
    log->take();
    run(c.step);
    EXPECT_EQ(stack(), c.stack);
    EXPECT_EQ(log->take(), c.callbacks);
    EXPECT_EQ(FuncPublic::SharedFuncPublic().CurrentShowNavigationIndex_, c.index);
    EXPECT_EQ(FuncPublic::SharedFuncPublic().IsHomeEnter_, c.homeEnter);
}

INSTANTIATE_TEST_SUITE_P(TabSwitchesAndReturns, TabMoveTest, ::testing::ValuesIn(kMoves));

} // namespace

namespace {

TEST_F(TabStackTest, KeptScreensAreListedWithTheirClassNamesInCreationOrder) {
    // NavigationArray lists what InstanceVC made, paired with the class name it was asked for.
    const std::vector<TabScreen>& kept = FuncPublic::NavigationArray();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].ClassName, "Location2VC");
    EXPECT_EQ(kept[0].Nav, screen("Pos"));
    EXPECT_EQ(kept[1].ClassName, "SettingVC");
    EXPECT_EQ(kept[1].Nav, screen("Set"));
    // Making a tab screen does not load its view.
    EXPECT_FALSE(screen("Pos")->isViewLoaded()) << "a tab screen's view loads when its tab is first shown";

    // A class name with no registered factory still yields a screen, which is appended to
    // NavigationArray like the others.
    const auto standIn = FuncPublic::InstanceVC("NotWrittenYetVC", *home);
    ASSERT_NE(standIn, nullptr) << "a plain screen stands in for a class nobody registered";
    EXPECT_EQ(FuncPublic::NavigationArray().back().ClassName, "NotWrittenYetVC");
    EXPECT_EQ(FuncPublic::NavigationArray().back().Nav, standIn);
}

TEST_F(TabStackTest, AwayTabsAreHiddenAndTheRebuiltBarHighlightsTheTabOnShow) {
    struct Step {
        const char* step;
        const char* top;
        int highlighted;
        bool positionHidden;
        bool settingsHidden;
    };
    // settingsHidden reads false on the first step only because the settings screen's view is not
    // loaded yet.
    const Step steps[] = {
        {"tab 1", "Pos", 1, false, false},
        {"tab 2", "Set", 2, true, false},
        // The home screen rebuilds its bar while it comes back, after the index went back to 0.
        {"GotoRoot", "Home", 0, true, true},
        {"tab 1", "Pos", 1, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        run(s.step);
        // The bar lies in the view of the screen on top of the stack.
        EXPECT_EQ(bar()->superview(), screen(s.top)->view().get()) << "the bar lies in the top screen's view";
        EXPECT_EQ(highlightedTab(), s.highlighted);
        EXPECT_EQ(screen("Pos")->view()->isHidden(), s.positionHidden);
        EXPECT_EQ(screen("Set")->isViewLoaded() && screen("Set")->view()->isHidden(), s.settingsHidden);
    }
}

TEST_F(TabStackTest, BarButtonsActAsTheFingerGoesDown) {
    FuncPublic::InstanceDown(*home);
    // Bar buttons act on TouchDown, switching before the finger lifts.
    buttonOf(1)->touchDown();
    EXPECT_EQ(stack(), (Strings{"Home", "Pos"})) << "switched before the finger lifts";

    // The pressed bar is replaced (and released) by the screen its own press brings on.
    const std::weak_ptr<DownVC> pressedBar = FuncPublic::SharedFuncPublic().downVC;
    buttonOf(2)->touchDown();
    EXPECT_EQ(stack(), (Strings{"Home", "Set"}));
    // The screen brought on rebuilds the bar, and the pressed DownVC is held nowhere afterwards.
    EXPECT_TRUE(pressedBar.expired());

    log->take();
    // Pressing the tab already on show logs no callbacks.
    buttonOf(2)->touchDown();
    EXPECT_EQ(log->take(), Strings{}) << "the tab on show";

    buttonOf(0)->touchDown();
    // Tab 0's button posts "GotoRoot", which the fixture's observer turns into
    // FuncPublic::GotoRoot.
    EXPECT_EQ(stack(), Strings{"Home"}) << "联系 posts GotoRoot";
    EXPECT_EQ(FuncPublic::SharedFuncPublic().CurrentShowNavigationIndex_, 0);
}

TEST_F(TabStackTest, BottomBarLayout) {
    FuncPublic::InstanceDown(*home);
    EXPECT_EQ(bar()->backgroundColor(), kit::Color::rgb(248, 248, 248));
    EXPECT_EQ(bar()->subviews().front()->frame(), (kit::Rect{0, 0, 320, 1})) << "the separator";
    // Three tabs share the 320-point width, a third being about 106.67 points.
    const double third = 320.0 / 3;
    const Strings titles{"联系", "定位", "设置"};
    const Strings images{"icon_chat_press.png", "icon_position.png", "icon_set.png"};
    for (int tab = 0; tab < DownVC::kTabCount; ++tab) {
        SCOPED_TRACE(titles[tab]);
        const auto button = buttonOf(tab);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->frame(), (kit::Rect{tab * third, 0, third, 50}));
        EXPECT_TRUE(button->hasActions(kit::ControlEvent::TouchDown));
        EXPECT_FALSE(button->hasActions(kit::ControlEvent::TouchUpInside));
        // 48-point images drawn at 24 points, 5 points above the middle.
        const double side = (third - 24) / 2;
        EXPECT_EQ(button->imageEdgeInsets(), (kit::EdgeInsets{8, side, 18, side}));
        // Tab 0 shows its pressed image and the others their plain ones, matching index 0 on show.
        EXPECT_EQ(button->image()->rgba(), kit::Image::named(images[tab])->rgba());
        const auto label = labelOf(tab);
        EXPECT_EQ(label->text(), titles[tab]);
        EXPECT_EQ(label->frame(), (kit::Rect{tab * third, 37, third, 20}));
        EXPECT_EQ(label->font(), kit::Font::named("Arial", 14));
        EXPECT_EQ(label->textAlignment(), kit::TextAlignment::Center);
    }
}

TEST_F(TabStackTest, TheBarStandsAtTheFootOfEitherScreenAndReplacesThePreviousOne) {
    // The bar is 62 high and its y is the screen height less 126: 568 − 126 = 442 and 480 − 126 =
    // 354.
    const std::pair<double, kit::Rect> sizes[] = {{568, {0, 442, 320, 62}}, {480, {0, 354, 320, 62}}};
    for (const auto& [height, frame] : sizes) {
        SCOPED_TRACE(height);
        kit::Application::shared().setMainScreenSize({320, height});
        auto screen = std::make_shared<kit::ViewController>();
        FuncPublic::InstanceDown(*screen);
        const std::weak_ptr<DownVC> first = FuncPublic::SharedFuncPublic().downVC;
        // A second build on the same screen releases the first bar and leaves one subview.
        FuncPublic::InstanceDown(*screen);
        EXPECT_TRUE(first.expired());
        ASSERT_EQ(screen->view()->subviews().size(), 1u) << "one bar";
        EXPECT_EQ(screen->view()->subviews().front(), bar());
        EXPECT_EQ(bar()->frame(), frame);
    }
}

TEST_F(TabStackTest, TabsWithoutKeptScreensOrAHomeScreenAreErrors) {
    // Only two screens are kept, so tab 3 is out of range.
    EXPECT_THROW(FuncPublic::TransitionView(3), std::out_of_range);
    run("tab 1");
    // A failed switch leaves the stack and the tab index as they were.
    EXPECT_THROW(FuncPublic::TransitionView(0), std::out_of_range);
    EXPECT_EQ(stack(), (Strings{"Home", "Pos"}));
    EXPECT_EQ(FuncPublic::SharedFuncPublic().CurrentShowNavigationIndex_, 1);

    // Dropping the home screen turns a later switch into std::logic_error.
    FuncPublic::SharedFuncPublic().homeScreen.reset();
    EXPECT_THROW(FuncPublic::TransitionView(2), std::logic_error);
}

} // namespace
