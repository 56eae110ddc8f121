#pragma once

#include "kit/Control.h"

namespace kit {

// A value between a minimum and a maximum chosen with a thumb. setValue fills it from data silently;
// a person's drag sends ValueChanged, on every move while continuous, otherwise once when the finger
// lifts after the value changed.
class Slider : public Control {
public:
    // The thumb is a circle of this radius whose centre runs between the ends of the track, one radius in.
    static constexpr double kThumbRadius = 14;
    // How far beyond the thumb's edge a finger still takes it.
    static constexpr double kThumbReach = 10;

    Slider();
    explicit Slider(Rect frame);

    double value() const { return m_value; }
    // Clamped to the range; sends nothing.
    void setValue(double value, bool animated = false);
    double minimumValue() const { return m_minimum; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return m_maximum; }
    void setMaximumValue(double maximum);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

    // The finger on the thumb: touchDown(), then moveThumb(value) any number of times, then touchUp().
    void moveThumb(double value);
    // A whole drag to the value.
    void slide(double value);
    // Where the thumb's centre is for a value, and the value for a place along the track (in the
    // slider's coordinates); a window touch that moves takes the thumb with it.
    Point thumbCenter(double value) const;
    double valueAt(Point point) const;

    std::string kindName() const override { return "Slider"; }
    // A drag mostly along the track that started on or near the thumb.
    bool keepsDrag(Point start, Point translation) const override;

protected:
    std::string liftDescription(bool inside) const override;
    void touchBegan() override;
    void touchEnded(bool inside) override;
    void touchMovedTo(Point point) override;
    void describeDetails(std::vector<std::string>& details) const override;

private:
    double clamped(double value) const;

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
    bool m_continuous = true;
    double m_valueAtTouchDown = 0;
};

} // namespace kit
