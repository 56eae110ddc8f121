#pragma once

#include "growth/MessageModel.h"
#include "kit/Geometry.h"

// The layout of one customer-service chat row, computed when the message is set: a full-width time line
// on top (when the row shows its time), the avatar, and the bubble sized to the wrapped text.
class CellFrameModel {
public:
    static constexpr double kTextFontSize = 14;
    static constexpr double kTextWidth = 150;
    static constexpr double kTimeHeight = 40;
    static constexpr double kIconSide = 40;
    // Space between the text and the bubble's edge, on each side.
    static constexpr double kBubblePadding = 15;

    void setMessage(MessageModel message);
    const MessageModel& message() const { return m_message; }

    kit::Rect timeFrame() const { return m_timeFrame; }
    kit::Rect iconFrame() const { return m_iconFrame; }
    kit::Rect textFrame() const { return m_textFrame; }
    double cellHeght() const { return m_cellHeght; }

private:
    MessageModel m_message;
    kit::Rect m_timeFrame;
    kit::Rect m_iconFrame;
    kit::Rect m_textFrame;
    double m_cellHeght = 0;
};
