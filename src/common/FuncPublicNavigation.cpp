#include "common/DownVC.h"
#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"

#include <algorithm>
#include <stdexcept>

// The stack changes of one tab switch or return are applied together, as one transition without
// animation from the old top to the new one, the way the framework coalesces the non-animated
// changes made in one turn of the run loop: the screens' appearance handlers run after the tab index
// has changed (the bottom bar they rebuild highlights the right tab), and the home screen is not seen
// in between when switching from tab 1 to tab 2.

namespace {

// The bottom bar: 320 by 62 points, its top 126 points above the foot of the main screen.
constexpr double kBottomBarRise = 126;
constexpr double kBottomBarWidth = 320;
constexpr double kBottomBarHeight = 62;

// A copy of a navigation stack that a tab move edits step by step and then applies at once.
class StackEdit {
public:
    explicit StackEdit(std::shared_ptr<kit::NavigationController> navigation)
        : m_navigation(std::move(navigation)), m_stack(m_navigation->viewControllers()) {}

    bool holds(const kit::ViewControllerPtr& screen) const {
        return screen && std::find(m_stack.begin(), m_stack.end(), screen) != m_stack.end();
    }
    void popOne() {
        if (m_stack.size() > 1)
            m_stack.pop_back();
    }
    void popToRoot() {
        if (m_stack.size() > 1)
            m_stack.resize(1);
    }
    void push(kit::ViewControllerPtr screen) { m_stack.push_back(std::move(screen)); }
    void apply() {
        if (m_stack != m_navigation->viewControllers())
            m_navigation->setViewControllers(m_stack, false);
    }

private:
    std::shared_ptr<kit::NavigationController> m_navigation;
    std::vector<kit::ViewControllerPtr> m_stack;
};

// The kept screen of tab 1 or 2.
kit::ViewControllerPtr tabScreen(const FuncPublic& shared, int tab) {
    const auto& kept = shared.NavigationArray_;
    if (tab < 1 || static_cast<std::size_t>(tab) > kept.size())
        throw std::out_of_range("FuncPublic: tab " + std::to_string(tab) + " has no kept screen (" +
                                std::to_string(kept.size()) + " kept)");
    return kept[static_cast<std::size_t>(tab) - 1].Nav;
}

std::shared_ptr<kit::NavigationController> homeNavigation(const FuncPublic& shared) {
    const kit::ViewControllerPtr home = shared.homeScreen.lock();
    if (!home)
        throw std::logic_error("FuncPublic: no home screen has been set");
    auto navigation = home->navigationController();
    if (!navigation)
        throw std::logic_error("FuncPublic: the home screen is in no navigation controller");
    return navigation;
}

} // namespace

std::vector<TabScreen>& FuncPublic::NavigationArray() {
    return SharedFuncPublic().NavigationArray_;
}

kit::ViewControllerPtr FuncPublic::InstanceVC(const std::string& className,
                                              kit::ViewController& /*parentVC*/) {
    kit::ViewControllerPtr screen = ScreenRegistry::shared().create(className);
    NavigationArray().push_back({screen, className});
    return screen;
}

void FuncPublic::TransitionView(int tab) {
    FuncPublic& shared = SharedFuncPublic();
    if (tab == shared.CurrentShowNavigationIndex_)
        return;
    const kit::ViewControllerPtr next = tabScreen(shared, tab);
    const auto navigation = homeNavigation(shared);
    kit::ViewControllerPtr old;
    if (shared.CurrentShowNavigationIndex_ >= 1) {
        old = tabScreen(shared, shared.CurrentShowNavigationIndex_);
        old->view()->setHidden(true);
        old->viewDidDisappear(true);
    }
    StackEdit stack(navigation);
    if (stack.holds(old))
        stack.popToRoot();
    next->view()->setHidden(false);
    if (stack.holds(next))
        stack.popToRoot();
    shared.CurrentShowNavigationIndex_ = tab;
    shared.currentVC = next;
    stack.push(next);
    shared.IsHomeEnter_ = false;
    stack.apply();
}

void FuncPublic::GotoRoot() {
    FuncPublic& shared = SharedFuncPublic();
    const kit::ViewControllerPtr current = shared.currentVC.lock();
    if (shared.CurrentShowNavigationIndex_ >= 1) {
        const kit::ViewControllerPtr shown = tabScreen(shared, shared.CurrentShowNavigationIndex_);
        const auto navigation = homeNavigation(shared);
        shown->viewDidDisappear(false);
        shown->view()->setHidden(true);
        StackEdit stack(navigation);
        if (shown == current) {
            if (stack.holds(shown))
                stack.popOne();
        } else {
            if (stack.holds(current))
                stack.popOne();
            if (stack.holds(shown))
                stack.popToRoot();
        }
        shared.CurrentShowNavigationIndex_ = 0;
        shared.IsHomeEnter_ = true;
        stack.apply();
        return;
    }
    const kit::ViewControllerPtr position = tabScreen(shared, 1);
    if (position != current) {
        // A screen that never came on screen is not told that it left.
        if (position->isViewLoaded()) {
            position->viewDidDisappear(false);
            position->view()->setHidden(true);
        }
        if (current)
            PopAnimation(*current);
        if (const auto navigation = position->navigationController())
            navigation->popToRootViewController(false);
    }
    shared.IsHomeEnter_ = true;
}

void FuncPublic::PushAnimation(kit::ViewController& from, kit::ViewControllerPtr insertVC) {
    if (!insertVC)
        throw std::invalid_argument("FuncPublic::PushAnimation: no screen to push");
    SharedFuncPublic().currentVC = insertVC;
    if (const auto navigation = from.navigationController())
        navigation->pushViewController(std::move(insertVC), true);
}

void FuncPublic::PopAnimation(kit::ViewController& screen) {
    if (const auto navigation = screen.navigationController())
        navigation->popViewController(true);
}

void FuncPublic::InstanceDown(kit::ViewController& screen) {
    FuncPublic& shared = SharedFuncPublic();
    if (shared.downVC && shared.downVC->isViewLoaded())
        shared.downVC->view()->removeFromSuperview();
    shared.downVC = std::make_shared<DownVC>();
    const kit::ViewPtr bar = shared.downVC->view();
    const double screenHeight = kit::Application::shared().mainScreenBounds().height;
    bar->setFrame({0, screenHeight - kBottomBarRise, kBottomBarWidth, kBottomBarHeight});
    screen.view()->addSubview(bar);
}
