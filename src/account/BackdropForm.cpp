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
    if (_myPickView)
        return;
    InstancePickerViewToRect();
    InstanceDatePicker(m_dateMode);
    delegate = std::static_pointer_cast<PickerVC>(shared_from_this());
}
