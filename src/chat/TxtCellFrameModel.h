#pragma once

#include "chat/ChatCellFrameModel.h"

// The layout of a text row: the bubble fits the wrapped text with 15 points around it, beside the avatar.
class TxtCellFrameModel : public ChatCellFrameModel {
protected:
    kit::Rect bubbleFrame(kit::Size nameSize) override;
};
