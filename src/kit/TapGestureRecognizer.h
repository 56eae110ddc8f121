#pragma once

#include "kit/GestureRecognizer.h"

namespace kit {

// Recognises a tap with a number of taps in quick succession (one by default): a finger that lifts near
// where it went down, the touch not taken away.
class TapGestureRecognizer : public GestureRecognizer {
public:
    explicit TapGestureRecognizer(int numberOfTapsRequired = 1) : m_tapsRequired(numberOfTapsRequired) {}

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = taps; }

    // A finger tapping the view `taps` times: fires once when that reaches the required number.
    void tap(int taps = 1);

    std::string kindName() const override;

protected:
    void touch(const TouchEvent& event) override;

private:
    int m_tapsRequired;
    int m_tapsSoFar = 0;
    bool m_failed = false;
};

} // namespace kit
