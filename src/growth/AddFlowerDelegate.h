#pragma once

#include <string>

// The red-flower board, told the signed count and reason of a reward or deduction, or a cancel.
class AddFlowerDelegate {
public:
    virtual ~AddFlowerDelegate() = default;
    virtual void PressCacel() = 0;
    virtual void PressConfirm(int count, const std::string& reword_) = 0;
};
