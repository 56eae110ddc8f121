#pragma once

#include "chat/ChatCellFrameModel.h"

#include <string>

// The layout of a voice row: the bubble's size stands for the duration, as wide as "好" written once
// more than the seconds, wrapping onto more lines for long messages.
class YinCellFrameModel : public ChatCellFrameModel {
public:
    // The longest text measured for a bubble, whatever a stored length says.
    static constexpr unsigned kMaxBubbleCharacters = 61;

    // "好" repeated length + 1 times, at most kMaxBubbleCharacters.
    static std::string bubbleText(unsigned length);

protected:
    kit::Rect bubbleFrame(kit::Size nameSize) override;
};
