#pragma once

#include <string>

// The screen that shows the nickname pop-up: told the new name, or that the person cancelled.
class fixnameDelegate {
public:
    virtual ~fixnameDelegate() = default;
    virtual void PressCacel() = 0;
    virtual void PressConfirm(const std::string& name) = 0;
};
