#pragma once

#include "kit/Control.h"

#include <optional>

namespace kit {

// An on/off switch. setOn fills it from data silently. A person's tap flips it; a slide sets it the way the
// finger went (right on, left off), wherever the finger lifts. Either sends ValueChanged when the value
// changed.
class Switch : public Control {
public:
    static constexpr Size kSize{51, 31};

    Switch();
    // The framework's switch keeps its own size: only the frame's origin is taken.
    explicit Switch(Rect frame);
    void setFrame(Rect frame) override;

    bool isOn() const { return m_on; }
    // animated only changes what a person would see in between, which is not modelled.
    void setOn(bool on, bool animated = false);
    const std::optional<Color>& onTintColor() const { return m_onTintColor; }
    void setOnTintColor(std::optional<Color> color) { m_onTintColor = color; }

    bool takesTaps() const override { return true; }
    std::string kindName() const override { return "Switch"; }
    // Its slide: a drag mostly across.
    bool keepsDrag(Point start, Point translation) const override;

protected:
    void touchEnded(bool inside) override;
    std::string liftDescription(bool inside) const override;
    void describeDetails(std::vector<std::string>& details) const override;

private:
    // Where the finger lifting now leaves the switch: a tap flips it, a slide sets it the way it went.
    bool isOnAtLift(bool inside) const;

    bool m_on = false;
    std::optional<Color> m_onTintColor;
};

} // namespace kit
