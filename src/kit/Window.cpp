/*
 * Hosts the root screen's view and passes touches to its TouchDelivery. Swapping the root removes
 * those views of the old chain that sit in this window and puts the new root's view at the bottom.
 * Only while the window is shown does it run the appearance transitions between the old top screen
 * and the new root.
 */
#include "kit/Window.h"

#include "kit/Application.h"
#include "kit/Keyboard.h"

namespace kit {

Window::Window(Rect frame) : View(frame) {
    // Starting hidden means a root set before makeKeyAndVisible gets no appearance callbacks until
    // that call.
    setHidden(true);
    Keyboard::shared(); // it follows the editing in every window
}

std::shared_ptr<Window> Window::self() {
    return std::static_pointer_cast<Window>(shared_from_this());
}

void Window::setRootViewController(ViewControllerPtr root) {
    if (root == m_root)
        return;
    if (root && (root->m_parent || root->m_presenting))
        throw std::invalid_argument("Window::setRootViewController: the screen is already shown elsewhere");
    const bool visible = !isHidden();
    ViewControllerPtr old = std::exchange(m_root, std::move(root));
    ViewController* leaving = nullptr;
    if (old) {
        old->completePresentations();
        leaving = &old->topPresented();
        // Walks the old root and each screen it presents; only loaded views still directly in this
        // window end editing and are removed.
        for (ViewController* controller = old.get(); controller; controller = controller->m_presented.get())
            if (controller->isViewLoaded() && controller->m_view->superview() == this) {
                controller->m_view->endEditing(true);
                controller->m_view->removeFromSuperview();
            }
    }
    if (m_root) {
        const ViewPtr view = m_root->view();
        view->setFrame(bounds());
        insertSubview(view, 0);
    }
    if (!visible)
        return;
    if (leaving)
        leaving->beginAppearanceTransition(false, false);
    if (m_root)
        m_root->beginAppearanceTransition(true, false);
    if (leaving)
        leaving->endAppearanceTransition();
    if (m_root)
        m_root->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    makeKeyWindow();
    // A repeat call on a window already shown only makes it key and does not resend appearance
    // callbacks.
    if (!isHidden())
        return;
    setHidden(false);
    if (m_root) {
        ViewController& shown = m_root->topPresented();
        shown.beginAppearanceTransition(true, false);
        shown.endAppearanceTransition();
    }
}

void Window::makeKeyWindow() {
    Application::shared().setKeyWindow(self());
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow().get() == this;
}

void Window::sendEvent(const TouchEvent& event) {
    m_delivery.send(*this, event);
}

} // namespace kit
