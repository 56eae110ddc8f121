#pragma once

#include "kit/Button.h"

// A face on the face board: a custom button that knows its face number (1 to 85).
class FaceButton : public kit::Button {
public:
    using kit::Button::Button;

    long buttonIndex() const { return m_buttonIndex; }
    void setButtonIndex(long index) { m_buttonIndex = index; }

    std::string kindName() const override { return "FaceButton"; }

private:
    long m_buttonIndex = 0;
};
