#pragma once

#include <string>

// The screen that shows the family-number pop-up: told that the person cancelled, or the content a
// tapped number is to be changed to, or the content of a number to add. Each method is optional.
class familyDelegate {
public:
    virtual ~familyDelegate() = default;
    virtual void PressCacel() {}
    virtual void Pressfix(const std::string& /*content*/) {}
    virtual void PressKeep(const std::string& /*content*/) {}
};
