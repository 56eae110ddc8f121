#pragma once

#include "kit/NavigationBar.h"
#include "kit/TransitionCompletion.h"
#include "kit/ViewController.h"

#include <memory>
#include <vector>

namespace kit {

// A stack of screens with a navigation bar above the top one. The stack owns its screens; a screen
// reaches the controller through navigationController(). Every change of the stack (push, pop, pop to
// a screen or to the root, set the stack) is one transition from the old top to the new one, with the
// appearance callbacks of ViewController (old will-disappear, new will-appear, then old did-disappear,
// new did-appear); only the two tops take part, and none when the top stays the same. Animated, the
// did-callbacks follow kTransitionDuration later on the run loop; a change made before then first
// completes the running transition at once.
class NavigationController : public ViewController {
public:
    static constexpr double kTransitionDuration = 0.35;

    NavigationController();
    explicit NavigationController(ViewControllerPtr root);
    ~NavigationController() override;

    const std::vector<ViewControllerPtr>& viewControllers() const { return m_stack; }
    ViewControllerPtr topViewController() const;

    // The screen must not be in a stack or presented already.
    void pushViewController(ViewControllerPtr controller, bool animated);
    // Removes the top screen and returns it; nothing (null) when only the root is left.
    ViewControllerPtr popViewController(bool animated);
    // Leaves the root alone on the stack; returns the screens removed, bottom first.
    std::vector<ViewControllerPtr> popToRootViewController(bool animated);
    // Leaves `controller` on top; returns the screens removed, bottom first. The screen must be in the stack.
    std::vector<ViewControllerPtr> popToViewController(const ViewControllerPtr& controller, bool animated);
    // Replaces the stack (screens already in it may stay, in any order).
    void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    // The end state is set at once, animated or not: the bar and the top screen's view are laid out again.
    void setNavigationBarHidden(bool hidden, bool animated);

protected:
    void loadView() override;
    std::vector<ViewControllerPtr> appearanceChildren(bool appearing) override;

private:
    class ContainerView;

    void replaceStack(std::vector<ViewControllerPtr> stack, bool animated);
    void showTop(const ViewControllerPtr& oldTop, const ViewControllerPtr& newTop, bool animated);
    void release(const ViewControllerPtr& controller);
    void placeView(ViewController& controller);
    void layoutContent();
    Rect contentFrame(const ViewController& controller) const;

    std::vector<ViewControllerPtr> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    bool m_barHidden = false;
    std::shared_ptr<ContainerView> m_container;
    TransitionCompletion m_transition;
};

} // namespace kit
