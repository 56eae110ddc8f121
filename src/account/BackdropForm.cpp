/*
 * Hides the navigation bar while one of these forms is on screen and shows it again as it leaves,
 * sets up the pickers on appearance, and offers two ways back to the root.
 */
#include "account/BackdropForm.h"

#include "kit/NavigationController.h"
#include "kit/Runtime.h"

namespace {

void setBarHidden(kit::ViewController& screen, bool hidden) {
    // Without a navigation controller there is no bar to toggle, and the call does nothing.
    if (const auto navigation = screen.navigationController())
        navigation->setNavigationBarHidden(hidden, false);
}

} // namespace

void BackdropForm::viewWillAppear(bool /*animated*/) {
    setBarHidden(*this, true);
}

void BackdropForm::viewWillDisappear(bool /*animated*/) {
    setBarHidden(*this, false);
}

void BackdropForm::viewDidAppear(bool /*animated*/) {
    // Runs on every appearance, with the date mode given to the constructor.
    InstancePickersOnce(m_dateMode);
}

void BackdropForm::popToRoot() {
    // With no navigation controller, popToRoot does nothing.
    if (const auto navigation = navigationController())
        navigation->popToRootViewController(true);
}

void BackdropForm::gotoRoot() {
    // Taken first: "GotoRoot" may take this form off the stack.
    const auto navigation = navigationController();
    kit::Runtime::current().notificationCenter().post("GotoRoot");
    if (navigation)
        navigation->popToRootViewController(true);
}
