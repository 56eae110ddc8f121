#pragma once

// The screen that shows the binding QR card: told when "取 消" is pressed, and dismisses the card.
class MinDCPageDelegate {
public:
    virtual ~MinDCPageDelegate() = default;
    virtual void PressCacel() = 0;
};
