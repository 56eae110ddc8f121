#pragma once

#include "account/ChildDetailsForm.h"

// The child-details form for the current watch. The birthday is stored as "badybirthday"; home is the
// root of the navigation stack.
class AddBabyInfoVC : public ChildDetailsForm {
protected:
    const char* storedBirthdayKey() const override { return "badybirthday"; }
    void returnHome() override;
};
