#pragma once

#include "chat/ChatMessageCell.h"
#include "chat/TxtCellFrameModel.h"

#include <memory>

// The chat row of a text message: the text in a bubble, white on the own side, black on the other.
class TxtMessageCell : public ChatMessageCell {
public:
    static constexpr const char* kReuseIdentifier = "txtCellIdentifier";

    TxtMessageCell();

    void setCellFrame(std::shared_ptr<TxtCellFrameModel> cellFrame);
    const std::shared_ptr<TxtCellFrameModel>& cellFrame() const { return m_cellFrame; }

private:
    std::shared_ptr<TxtCellFrameModel> m_cellFrame;
};
