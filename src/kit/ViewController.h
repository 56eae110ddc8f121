#pragma once

#include "kit/TransitionCompletion.h"
#include "kit/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {

class NavigationController;
class NavigationItem;
class ViewController;
class Window;
using ViewControllerPtr = std::shared_ptr<ViewController>;

// Which edges of a screen's view may lie under the bars (navigation bar, status bar).
enum class RectEdge { None, All };

// A screen: it loads its view lazily and is told when it comes on and goes off screen. Screens are
// held by std::shared_ptr (a navigation stack, a presenting screen or a window owns them); the
// back-references to the navigation controller and the presenting screen do not own.
//
// Appearance callbacks follow the framework's order. Navigation (push, pop, set the stack):
//   old.viewWillDisappear, new.viewWillAppear, [animation], old.viewDidDisappear, new.viewDidAppear.
// Presentation and dismissal:
//   from.viewWillDisappear, to.viewWillAppear, [animation], to.viewDidAppear, from.viewDidDisappear.
// A container (a navigation controller) gets its callbacks before the screen it shows.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    using Completion = std::function<void()>;

    static constexpr double kPresentationDuration = 0.4;

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded on first use: loadView, then viewDidLoad, once.
    ViewPtr view();
    bool isViewLoaded() const { return static_cast<bool>(m_view); }
    // For loadView overrides (and screens that swap their view).
    void setView(ViewPtr view);

    // Makes the view; the default one is a plain view as large as the main screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // Containers and windows drive the callbacks through these. A begin that does not change the
    // direction, and an end without a begin, do nothing; the callbacks reach this screen only.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    Appearance appearance() const { return m_appearance; }
    bool isOnScreen() const {
        return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
    }

    // All by default; None keeps the view below the navigation bar.
    RectEdge edgesForExtendedLayout() const { return m_edgesForExtendedLayout; }
    void setEdgesForExtendedLayout(RectEdge edges) { m_edgesForExtendedLayout = edges; }

    const std::shared_ptr<NavigationItem>& navigationItem() const { return m_navigationItem; }
    // The navigation controller whose stack holds this screen (or one of its containers), if any.
    std::shared_ptr<NavigationController> navigationController() const;
    ViewControllerPtr parentViewController() const;

    // Shows `controller` full-screen above this screen's outermost container, in the same window.
    // Refused (false, nothing happens, no completion) when that container already presents a screen or
    // is not in a window. The completion runs after the did-callbacks.
    bool presentViewController(ViewControllerPtr controller, bool animated, Completion completion = {});
    // Dismisses what this screen presents (and everything presented above it); a presented screen
    // that presents nothing dismisses itself. False when there is nothing to dismiss.
    bool dismissViewController(bool animated, Completion completion = {});
    ViewControllerPtr presentedViewController() const;
    ViewControllerPtr presentingViewController() const;

protected:
    // Containers: the screens whose appearance follows this one's (a navigation controller's top),
    // asked before their callbacks; a container puts their views in place when `appearing`.
    virtual std::vector<ViewControllerPtr> appearanceChildren(bool /*appearing*/) { return {}; }
    // Containers adopt and release their children.
    static void setParent(ViewController& child, ViewController* parent) { child.m_parent = parent; }
    static ViewController* parentOf(const ViewController& child) { return child.m_parent; }

private:
    friend class Window;
    ViewController& outermost();
    const ViewController& outermost() const;
    // The screen on show at the top of this one's presentation chain (itself when it presents nothing).
    ViewController& topPresented();
    Window* window();
    // Completes every running presentation or dismissal in this screen's presentation chain.
    void completePresentations();
    // What presenting and dismissing share, run by the presenter: the screen that leaves (this one when
    // `presenting`, else `presented`) gives way to the other, the appearance callbacks run, and when the
    // change completes the leaving view quits `window`. `presented` is held until then.
    void startPresentationTransition(ViewControllerPtr presented, bool presenting, std::weak_ptr<View> window,
                                     bool animated, Completion completion);

    ViewPtr m_view;
    bool m_loadingView = false;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
    RectEdge m_edgesForExtendedLayout = RectEdge::All;
    std::shared_ptr<NavigationItem> m_navigationItem;
    ViewController* m_parent = nullptr;
    ViewControllerPtr m_presented;
    ViewController* m_presenting = nullptr;
    // The presentation or dismissal of m_presented that is under way.
    TransitionCompletion m_presentation;
};

} // namespace kit
