#pragma once

#include "account/ChildDetailsForm.h"

// The child-details form that follows a binding as administrator in the older binding flow: the watch
// just bound is the current one. The birthday is stored as "babybirthday"; home is reached by "GotoRoot" and
// the stack popped to its root.
class AddBabyInfoTwoVC : public ChildDetailsForm {
public:
    // Posts "GotoRoot" and pops the stack to its root.
    void GoHome();

protected:
    const char* storedBirthdayKey() const override { return "babybirthday"; }
    void returnHome() override { GoHome(); }
};
