#pragma once

#include "chat/ChatMessageCell.h"
#include "chat/YinCellFrameModel.h"

#include <memory>

namespace kit {
class Button;
class Label;
} // namespace kit

// The chat row of a voice message: a bubble sized by the duration, the wave icon inside it and the
// duration ("3''") beside it.
class YinCell : public ChatMessageCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";

    YinCell();

    void setCellFrame(std::shared_ptr<YinCellFrameModel> cellFrame);
    const std::shared_ptr<YinCellFrameModel>& cellFrame() const { return m_cellFrame; }

    std::shared_ptr<kit::Label> times;
    std::shared_ptr<kit::Button> sound;

private:
    std::shared_ptr<YinCellFrameModel> m_cellFrame;
};
