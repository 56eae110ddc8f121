#include "account/BackdropForm.h"

#include "kit/NavigationController.h"

namespace {

void setBarHidden(kit::ViewController& screen, bool hidden) {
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
    InstancePickersOnce(m_dateMode);
}
