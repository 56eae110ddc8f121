#pragma once

#include "kit/TouchDelivery.h"
#include "kit/TouchEvent.h"
#include "kit/View.h"
#include "kit/ViewController.h"

#include <memory>

namespace kit {

// The view at the root of what the screen shows. Its root view controller's view fills it, and screens
// presented full-screen lie above that. A window is hidden until makeKeyAndVisible; from then on the
// screen on show gets its appearance callbacks. Touches enter through sendEvent.
class Window : public View {
public:
    explicit Window(Rect frame);

    const ViewControllerPtr& rootViewController() const { return m_root; }
    // The old root (and what it presents) leaves, the new root's view fills the window. On a visible
    // window: old.viewWillDisappear, new.viewWillAppear, old.viewDidDisappear, new.viewDidAppear.
    void setRootViewController(ViewControllerPtr root);

    // Shows the window, makes it the application's key window, and brings its screen on.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    // Entry of every touch. The default delivers it as TouchDelivery says: to the view it began in (or the
    // keyboard, where it is up), its recognisers, and a scroll view that starts to pan. A window subclass
    // may look at events first and then call this.
    virtual void sendEvent(const TouchEvent& event);

    std::string kindName() const override { return "Window"; }

private:
    std::shared_ptr<Window> self();

    ViewControllerPtr m_root;
    TouchDelivery m_delivery;
};

} // namespace kit
