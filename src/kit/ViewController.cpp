/*
 * Implements screens: lazy view loading, the appearance state machine and full-screen
 * presentation. Presentation links join outermost containers: a presenter owns what it presents
 * through m_presented, and the presented screen points back through the raw m_presenting.
 * Presenting and dismissing first complete any transition running in the chain, then rearrange the
 * window's subviews. Both then go through startPresentationTransition, which runs the
 * will-callbacks at once and hands m_presentation the removal of the leaving view and the
 * did-callbacks.
 */
#include "kit/ViewController.h"

#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Window.h"

#include <algorithm>
#include <stdexcept>

namespace kit {

ViewController::ViewController() : m_navigationItem(std::make_shared<NavigationItem>()) {
}

// The presented screen may outlive this one through other owners, so its raw pointer back here is
// cleared, but only if it still points here.
ViewController::~ViewController() {
    if (m_presented && m_presented->m_presenting == this)
        m_presented->m_presenting = nullptr;
}

// m_loadingView catches loadView calling view() during its own run, which would recurse; the flag
// is reset on failure so a later call can retry. viewDidLoad runs only once m_view is set, and
// only once, since later calls return early.
ViewPtr ViewController::view() {
    if (m_view)
        return m_view;
    if (m_loadingView)
        throw std::logic_error(
            "ViewController::view: loadView must make the view with setView, not ask for it");
    m_loadingView = true;
    try {
        loadView();
    } catch (...) {
        m_loadingView = false;
        throw;
    }
    m_loadingView = false;
    if (!m_view)
        throw std::logic_error("ViewController::view: loadView made no view");
    viewDidLoad();
    return m_view;
}

void ViewController::setView(ViewPtr view) {
    m_view = std::move(view);
}

void ViewController::loadView() {
    setView(std::make_shared<View>(Application::shared().mainScreenBounds()));
}

// A begin toward the state already moving or reached is ignored. A begin in the other direction
// mid-transition reverses it: Appearing followed by a disappearing begin proceeds. When appearing,
// the view loads first so viewWillAppear can use it.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    const Appearance moving = appearing ? Appearance::Appearing : Appearance::Disappearing;
    const Appearance settled = appearing ? Appearance::Appeared : Appearance::Disappeared;
    if (m_appearance == moving || m_appearance == settled)
        return;
    const auto protector = weak_from_this().lock(); // a callback may release this screen
    if (appearing)
        view();
    m_appearance = moving;
    m_appearanceAnimated = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    // Children are asked after this screen's own callback, so a container hears viewWillAppear
    // before its child does.
    for (const auto& child : appearanceChildren(appearing))
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (m_appearance != Appearance::Appearing && m_appearance != Appearance::Disappearing)
        return;
    const auto protector = weak_from_this().lock();
    const bool appearing = m_appearance == Appearance::Appearing;
    m_appearance = appearing ? Appearance::Appeared : Appearance::Disappeared;
    if (appearing)
        viewDidAppear(m_appearanceAnimated);
    else
        viewDidDisappear(m_appearanceAnimated);
    for (const auto& child : appearanceChildren(false))
        child->endAppearanceTransition();
}

// This starts at the parent, not at this screen, so a navigation controller is never its own.
// Parents are held by raw pointer, so each is reached through weak_from_this; a parent that no
// shared_ptr owns locks to null and is skipped.
std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (const ViewController* parent = m_parent; parent; parent = parent->m_parent)
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(
                std::const_pointer_cast<ViewController>(parent->weak_from_this().lock())))
            return navigation;
    return nullptr;
}

ViewControllerPtr ViewController::parentViewController() const {
    return m_parent ? m_parent->weak_from_this().lock() : nullptr;
}

// Presentation links live only on the outermost container, so presentedViewController and the
// others first climb m_parent to reach it.
ViewController& ViewController::outermost() {
    ViewController* controller = this;
    while (controller->m_parent)
        controller = controller->m_parent;
    return *controller;
}

const ViewController& ViewController::outermost() const {
    return const_cast<ViewController*>(this)->outermost();
}

ViewController& ViewController::topPresented() {
    ViewController* controller = this;
    while (controller->m_presented)
        controller = controller->m_presented.get();
    return *controller;
}

// The dynamic_cast gives null when the view is not loaded or the root of its tree is not a Window.
Window* ViewController::window() {
    return m_view ? dynamic_cast<Window*>(m_view->rootView()) : nullptr;
}

ViewControllerPtr ViewController::presentedViewController() const {
    return outermost().m_presented;
}

ViewControllerPtr ViewController::presentingViewController() const {
    const ViewController* presenting = outermost().m_presenting;
    return presenting ? std::const_pointer_cast<ViewController>(presenting->weak_from_this().lock())
                      : nullptr;
}

// This walks down m_presenting to the first presenter, then up m_presented, so transitions below
// this screen complete too. The chain is copied and each member held first, because a completion
// may present or dismiss and release screens while the loop runs.
void ViewController::completePresentations() {
    ViewController* bottom = &outermost();
    while (bottom->m_presenting)
        bottom = bottom->m_presenting;
    std::vector<ViewController*> chain;
    std::vector<ViewControllerPtr> keep; // completions may change the chain
    for (ViewController* controller = bottom; controller; controller = controller->m_presented.get()) {
        chain.push_back(controller);
        keep.push_back(controller->weak_from_this().lock());
    }
    for (ViewController* controller : chain)
        controller->m_presentation.complete();
}

bool ViewController::presentViewController(ViewControllerPtr controller, bool animated,
                                           Completion completion) {
    if (!controller)
        throw std::invalid_argument("ViewController::presentViewController: no screen to present");
    ViewController& presenter = outermost();
    if (controller->m_parent || controller->m_presenting || controller.get() == &presenter ||
        (controller->isViewLoaded() && controller->m_view->superview()))
        throw std::invalid_argument(
            "ViewController::presentViewController: the screen is already shown elsewhere");
    const auto keepPresenter = presenter.weak_from_this().lock();
    // Running transitions finish first, so m_presented reflects their outcome; a dismissal that
    // has just finished frees the slot.
    presenter.completePresentations();
    Window* window = presenter.window();
    // The refusal comes before any link is made, and the completion is dropped without running.
    if (presenter.m_presented || !window)
        return false;

    presenter.m_presented = controller;
    controller->m_presenting = &presenter;
    // The view loads after the links are set, so loadView and viewDidLoad already see
    // presentingViewController.
    const ViewPtr toView = controller->view();
    toView->setFrame(window->bounds());
    // As the last subview it sits above the presenter's view until the transition removes that
    // view.
    window->addSubview(toView);
    // Covered full-screen: the presenting screen leaves the window.
    presenter.startPresentationTransition(controller, true, window->weak_from_this(), animated,
                                          std::move(completion));
    return true;
}

bool ViewController::dismissViewController(bool animated, Completion completion) {
    ViewController& self = outermost();
    // A screen that presents something dismisses it; otherwise it dismisses itself through its
    // presenter. A screen in neither role returns false.
    ViewController* presenter = self.m_presented ? &self : self.m_presenting;
    if (!presenter)
        return false;
    const auto keepPresenter = presenter->weak_from_this().lock();
    // Completing first may finish a running dismissal and leave nothing presented, in which case
    // this returns false.
    presenter->completePresentations();
    if (!presenter->m_presented)
        return false;

    // Everything presented above the presenter goes; only the screen on show is seen leaving.
    std::vector<ViewControllerPtr> chain;
    // The shared pointers in chain keep every dismissed screen alive once the links below are cut.
    for (auto controller = presenter->m_presented; controller; controller = controller->m_presented)
        chain.push_back(controller);
    presenter->m_presented.reset();
    for (const auto& controller : chain) {
        controller->m_presenting = nullptr;
        controller->m_presented.reset();
    }
    const ViewControllerPtr top = chain.back();
    // Screens between the presenter and the top lose their views at once, with no appearance
    // callbacks.
    for (const auto& controller : chain)
        if (controller != top && controller->isViewLoaded())
            controller->m_view->removeFromSuperview();

    // view() loads either view if needed, so both pointers are non-null from here on.
    const ViewPtr topView = top->view();
    const ViewPtr presenterView = presenter->view();
    // The window the leaving screen is in; the presenter goes back into it, just beneath.
    const std::weak_ptr<View> window =
        topView->superview() ? topView->superview()->weak_from_this() : std::weak_ptr<View>();
    if (const ViewPtr container = window.lock(); container && presenterView->superview() != container.get()) {
        const auto& siblings = container->subviews();
        // The index is taken before inserting, so the top view shifts up by one and the
        // presenter's view lands directly below it. If the presenter's view is already in that
        // container, nothing moves.
        const auto place = std::find(siblings.begin(), siblings.end(), topView) - siblings.begin();
        container->insertSubview(presenterView, static_cast<std::size_t>(place));
    }
    presenter->startPresentationTransition(top, false, window, animated, std::move(completion));
    return true;
}

void ViewController::startPresentationTransition(ViewControllerPtr presented, bool presenting,
                                                 std::weak_ptr<View> window, bool animated,
                                                 Completion completion) {
    // When presenting, this screen leaves and the presented one arrives; when dismissing, it is
    // the reverse.
    ViewController& leaving = presenting ? *this : *presented;
    ViewController& arriving = presenting ? *presented : *this;
    const ViewPtr leavingView = leaving.view();
    // Editing in the leaving view is ended with force, so no delegate can refuse it.
    leavingView->endEditing(true);
    // Appearance callbacks run, and animation happens, only when the leaving screen is on screen;
    // otherwise the transition just moves views.
    const bool onScreen = leaving.isOnScreen();
    if (onScreen) {
        leaving.beginAppearanceTransition(false, animated);
        arriving.beginAppearanceTransition(true, animated);
    }
    // keep holds the presented screen until the completion runs, so a dismissed screen survives
    // its own did-callbacks. Whether this runs at once or after kPresentationDuration is up to
    // m_presentation.
    m_presentation.start(animated && onScreen, kPresentationDuration,
                         [from = &leaving, to = &arriving, keep = std::move(presented), leavingView,
                          window = std::move(window), onScreen, completion = std::move(completion)] {
                             // Unless it was moved meanwhile, the leaving view quits the window.
                             if (leavingView->superview() && leavingView->superview() == window.lock().get())
                                 leavingView->removeFromSuperview();
                             if (onScreen) {
                                 to->endAppearanceTransition();
                                 from->endAppearanceTransition();
                             }
                             if (completion)
                                 completion();
                         });
}

} // namespace kit
