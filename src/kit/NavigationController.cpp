/*
 * Keeps a stack of child screens under a navigation bar. Every stack change goes through
 * replaceStack, which checks the new stack, reparents its screens, gives the bar one item per
 * screen and, when the top differs, hands off to showTop. showTop sends the appearance callbacks
 * and swaps the views, finishing through m_transition. The container made in loadView reports
 * resizes, so the bar and the top view are laid out again.
 */
#include "kit/NavigationController.h"

#include "kit/Application.h"
#include "kit/NavigationItem.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace kit {

// The controller's view: it tells the controller when it is resized, so the bar and the top screen's
// view follow (a window sets its root's frame).
class NavigationController::ContainerView final : public View {
public:
    using View::View;
    void setFrame(Rect frame) override {
        View::setFrame(frame);
        if (onResize)
            onResize();
    }
    std::function<void()> onResize;
};

namespace {

bool contains(const std::vector<ViewControllerPtr>& stack, const ViewControllerPtr& controller) {
    return std::find(stack.begin(), stack.end(), controller) != stack.end();
}

} // namespace

NavigationController::NavigationController() : m_bar(std::make_shared<NavigationBar>()) {
    const Application& application = Application::shared();
    m_bar->setFrame(
        {0, application.statusBarHeight(), application.mainScreenBounds().width, NavigationBar::kHeight});
}

NavigationController::NavigationController(ViewControllerPtr root) : NavigationController() {
    if (!root)
        throw std::invalid_argument("NavigationController: no root screen");
    // The root is checked as replaceStack checks new screens: a parent or a presenter means it is
    // shown elsewhere.
    if (parentOf(*root) || root->presentingViewController())
        throw std::invalid_argument("NavigationController: the root screen is already shown elsewhere");
    setParent(*root, this);
    m_stack.push_back(std::move(root));
    m_bar->setItems({m_stack.front()->navigationItem()});
}

NavigationController::~NavigationController() {
    // The resize callback captures this; clearing it stops a container that outlives the
    // controller from calling back into it.
    if (m_container)
        m_container->onResize = nullptr;
    for (const auto& controller : m_stack)
        if (parentOf(*controller) == this)
            setParent(*controller, nullptr);
}

ViewControllerPtr NavigationController::topViewController() const {
    return m_stack.empty() ? nullptr : m_stack.back();
}

void NavigationController::pushViewController(ViewControllerPtr controller, bool animated) {
    if (!controller)
        throw std::invalid_argument("NavigationController::pushViewController: no screen to push");
    // The push is built on a copy, so the checks in replaceStack run before m_stack changes and a
    // throw leaves the stack as it was.
    auto stack = m_stack;
    stack.push_back(std::move(controller));
    replaceStack(std::move(stack), animated);
}

ViewControllerPtr NavigationController::popViewController(bool animated) {
    // The root is never popped; with one screen, or none, there is nothing to return.
    if (m_stack.size() < 2)
        return nullptr;
    ViewControllerPtr popped = m_stack.back();
    replaceStack({m_stack.begin(), m_stack.end() - 1}, animated);
    return popped;
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewController(bool animated) {
    if (m_stack.size() < 2)
        return {};
    return popToViewController(m_stack.front(), animated);
}

std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewControllerPtr& controller,
                                                                         bool animated) {
    const auto it = std::find(m_stack.begin(), m_stack.end(), controller);
    if (!controller || it == m_stack.end())
        throw std::invalid_argument(
            "NavigationController::popToViewController: the screen is not in the stack");
    // Example: with stack A B C D, popping to B returns C D and leaves A B.
    std::vector<ViewControllerPtr> popped(it + 1, m_stack.end());
    replaceStack({m_stack.begin(), it + 1}, animated);
    return popped;
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated) {
    replaceStack(std::move(controllers), animated);
}

void NavigationController::replaceStack(std::vector<ViewControllerPtr> stack, bool animated) {
    // A transition still running is finished first, so its did-callbacks for the previous tops
    // come before anything this change does.
    m_transition.complete();
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        const ViewControllerPtr& controller = *it;
        if (!controller)
            throw std::invalid_argument("NavigationController: a screen of the stack is missing");
        // Rejects this controller itself and any screen listed twice. A screen already in the
        // current stack may stay, but a new one must have no parent and no presenter.
        if (controller.get() == this || std::find(it + 1, stack.end(), controller) != stack.end())
            throw std::invalid_argument("NavigationController: a screen appears twice in the stack");
        if (!contains(m_stack, controller) &&
            (parentOf(*controller) || controller->presentingViewController()))
            throw std::invalid_argument("NavigationController: a screen is already shown elsewhere");
    }
    const auto protector = weak_from_this().lock(); // a callback may release this controller
    const ViewControllerPtr oldTop = topViewController();
    const std::vector<ViewControllerPtr> old = std::exchange(m_stack, std::move(stack));
    for (const auto& controller : m_stack)
        setParent(*controller, this);
    // The old top keeps its controller until its did-disappear.
    for (const auto& controller : old)
        if (controller != oldTop && !contains(m_stack, controller))
            release(controller);
    // The bar's items follow the stack order, so its top item is the new top screen's.
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (const auto& controller : m_stack)
        items.push_back(controller->navigationItem());
    m_bar->setItems(std::move(items));
    const ViewControllerPtr newTop = topViewController();
    // With the top unchanged no appearance callbacks run, even if screens below it changed.
    if (oldTop != newTop)
        showTop(oldTop, newTop, animated);
}

void NavigationController::showTop(const ViewControllerPtr& oldTop, const ViewControllerPtr& newTop,
                                   bool animated) {
    // Editing in the old top is ended and the new top's view is placed only once this controller's
    // view is loaded, so a change made earlier loads no views.
    if (isViewLoaded()) {
        if (oldTop && oldTop->isViewLoaded())
            oldTop->view()->endEditing(true);
        if (newTop)
            placeView(*newTop);
    }
    // Will-callbacks are sent only while this controller is on screen, and animation needs that
    // too, so an animated change off screen completes as an unanimated one.
    const bool onScreen = isOnScreen();
    if (onScreen) {
        if (oldTop)
            oldTop->beginAppearanceTransition(false, animated);
        if (newTop)
            newTop->beginAppearanceTransition(true, animated);
    }
    m_transition.start(animated && onScreen, kTransitionDuration, [this, oldTop, newTop] {
        if (oldTop) {
            if (oldTop->isViewLoaded() && oldTop->view()->superview() == m_container.get())
                oldTop->view()->removeFromSuperview();
            // Popped: it has left the stack before it hears it disappeared.
            if (!contains(m_stack, oldTop))
                release(oldTop);
            oldTop->endAppearanceTransition();
        }
        if (newTop)
            newTop->endAppearanceTransition();
    });
}

void NavigationController::release(const ViewControllerPtr& controller) {
    // Only a parent link pointing here is cleared, so a screen already taken by another container
    // keeps its new parent.
    if (parentOf(*controller) == this)
        setParent(*controller, nullptr);
}

std::vector<ViewControllerPtr> NavigationController::appearanceChildren(bool appearing) {
    const ViewControllerPtr top = topViewController();
    if (!top)
        return {};
    // On appearing, the top's view is placed, loading it, so it is in the container; the top is
    // the only child that hears appearance callbacks.
    if (appearing)
        placeView(*top);
    return {top};
}

void NavigationController::loadView() {
    m_container = std::make_shared<ContainerView>(Application::shared().mainScreenBounds());
    m_container->addSubview(m_bar);
    m_container->onResize = [this] { layoutContent(); };
    setView(m_container);
    layoutContent();
}

// Puts the screen's view (loading it) under the bar, in the frame the bar leaves it.
void NavigationController::placeView(ViewController& controller) {
    // Loads this controller's view first, so m_container exists for the frame and the insertion
    // below.
    view();
    const ViewPtr child = controller.view();
    child->setFrame(contentFrame(controller));
    if (child->superview() == m_container.get())
        return;
    const auto& subviews = m_container->subviews();
    // Inserting at the bar's index puts the screen's view just below the bar, so the bar draws
    // over it.
    const auto barPlace = std::find(subviews.begin(), subviews.end(), m_bar) - subviews.begin();
    m_container->insertSubview(child, static_cast<std::size_t>(barPlace));
}

void NavigationController::layoutContent() {
    if (!m_container)
        return;
    const Rect bounds = m_container->bounds();
    m_bar->setFrame({0, Application::shared().statusBarHeight(), bounds.width, NavigationBar::kHeight});
    m_bar->setHidden(m_barHidden);
    // Only a top view that sits in this container is resized; one removed or not yet placed is
    // left to placeView.
    if (const auto top = topViewController();
        top && top->isViewLoaded() && top->view()->superview() == m_container.get())
        top->view()->setFrame(contentFrame(*top));
}

Rect NavigationController::contentFrame(const ViewController& controller) const {
    const Rect bounds = m_container->bounds();
    // Example: status bar 20 and a bar at y 20, 44 high, in a container 568 high. A screen with no
    // extended edges gets y 64 and height 504; any other gets y 0 and the full 568.
    const bool belowBar = !m_barHidden && controller.edgesForExtendedLayout() == RectEdge::None;
    const double top = belowBar ? m_bar->frame().maxY() : 0;
    return {0, top, bounds.width, std::max(0.0, bounds.height - top)};
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    m_barHidden = hidden;
    m_bar->setHidden(hidden);
    layoutContent();
}

} // namespace kit
