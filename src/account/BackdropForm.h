#pragma once

#include "common/PickerVC.h"
#include "common/ScreenAction.h"
#include "kit/DatePicker.h"
#include "kit/Runtime.h"
#include "kit/Timer.h"

// The older binding flow's full-screen forms (looks in BackdropFormLook): they draw their own header, so
// the bar is hidden while one is on screen and shown again for the screen below when it leaves; their
// pickers are built the first time one has appeared.
class BackdropForm : public PickerVC {
public:
    explicit BackdropForm(kit::DatePickerMode dateMode) : m_dateMode(dateMode) {}

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

protected:
    // After a success the form shows its notice, then goes home this much later.
    static constexpr double kHomeDelaySeconds = 0.7;

    // Calls `home` on the form kHomeDelaySeconds from now, unless the form is gone by then.
    template <class Form> void returnHomeLater(void (Form::*home)()) {
        m_homeTimer = kit::Runtime::current().loop().schedule(
            kit::Seconds(kHomeDelaySeconds),
            whileScreenExists(static_cast<Form&>(*this), [home](Form& form) { (form.*home)(); }));
    }
    // Back to the root of the navigation stack, animated.
    void popToRoot();
    // "GotoRoot" (back to the home tab), then the rest of the stack: on the home tab "GotoRoot" pops only the
    // screen on top, which would leave the flow's earlier screens, their buttons live, over the home screen.
    void gotoRoot();

private:
    kit::DatePickerMode m_dateMode;
    kit::Timer m_homeTimer;
};
