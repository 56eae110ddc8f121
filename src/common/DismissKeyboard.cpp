/*
 * Lets a tap anywhere on a screen close the keyboard while the keyboard is up.
 * setupForDismissKeyboard creates a tap recognizer that ends editing on the screen's view. It adds
 * two keyboard observers: one attaches that recognizer to the view when the keyboard will show,
 * and the other removes it when the keyboard will hide. The returned object owns the recognizer
 * and the observer tokens. Its destructor detaches the recognizer from whatever view holds it.
 */
#include "common/DismissKeyboard.h"

#include "kit/Keyboard.h"
#include "kit/Runtime.h"

std::unique_ptr<DismissKeyboard>
DismissKeyboard::setupForDismissKeyboard(const std::shared_ptr<kit::ViewController>& screen) {
    std::unique_ptr<DismissKeyboard> setup(new DismissKeyboard());
    // The closures hold only weak references, so they do not keep the screen alive, and once the
    // screen is gone they do nothing.
    const std::weak_ptr<kit::ViewController> weakScreen = screen;
    setup->m_recognizer = std::make_shared<kit::TapGestureRecognizer>();
    setup->m_recognizer->addTarget([weakScreen](kit::GestureRecognizer&) {
        if (auto screen = weakScreen.lock())
            tapAnywhereToDismissKeyboard(*screen);
    });

    // The observers live no longer than `setup`, which owns the recognizer.
    kit::NotificationCenter& center = kit::Runtime::current().notificationCenter();
    auto recognizer = setup->m_recognizer;
    setup->m_willShow = center.addObserver(kit::Keyboard::kWillShowNotification,
                                           [weakScreen, recognizer](const kit::Notification&) {
                                               auto screen = weakScreen.lock();
                                               // The check keeps a second will-show from adding the
                                               // same recognizer twice.
                                               if (screen && recognizer->view() != screen->view().get())
                                                   screen->view()->addGestureRecognizer(recognizer);
                                           });
    setup->m_willHide = center.addObserver(kit::Keyboard::kWillHideNotification,
                                           [weakScreen, recognizer](const kit::Notification&) {
                                               if (auto screen = weakScreen.lock())
                                                   screen->view()->removeGestureRecognizer(recognizer.get());
                                           });
    return setup;
}

DismissKeyboard::~DismissKeyboard() {
    // The recognizer is detached only if it is still attached, as when the keyboard is up at the
    // moment the setup is destroyed.
    if (kit::View* view = m_recognizer->view())
        view->removeGestureRecognizer(m_recognizer.get());
}

void DismissKeyboard::tapAnywhereToDismissKeyboard(kit::ViewController& screen) {
    // Ends editing anywhere in the screen's view, with force set to true.
    screen.view()->endEditing(true);
}
