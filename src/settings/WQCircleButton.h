#pragma once

#include "kit/Button.h"

// The round weekday toggle: a tap recogniser on the button flips its selected state when the tap ends;
// selected, it is filled with the accent colour and its title turns white. Its width follows its
// height, and its corner radius is half the height, so it stays a circle.
class WQCircleButton : public kit::Button {
public:
    explicit WQCircleButton(kit::Rect frame);
    // Adds the recogniser; called once after the button is held by a shared_ptr.
    void installToggle();

    // A title colour for a state also becomes the border's colour.
    void setTitleColor(kit::Color color, kit::ControlState state);
    void setFrame(kit::Rect frame) override;

    std::string kindName() const override { return "WQCircleButton"; }

protected:
    void stateDidChange() override;
    // A finger lifted over the button is the tap its recogniser waits for.
    void touchEnded(bool inside) override;
};
