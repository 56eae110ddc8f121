#pragma once

// What the interval pop-up tells its opener; both optional.
class SetTimeDelegate {
public:
    virtual ~SetTimeDelegate() = default;
    virtual void PressCacel() {}
    // The chosen interval in whole minutes.
    virtual void PressConfirm(int /*minutes*/) {}
};
