#pragma once

#include <string>

// The red-flower board, told a new target's count and wish, or a cancel.
class SetTargetDelegate {
public:
    virtual ~SetTargetDelegate() = default;
    virtual void PressCacelone() = 0;
    virtual void PressConfirmtwo(int targetCount, const std::string& reword_) = 0;
};
