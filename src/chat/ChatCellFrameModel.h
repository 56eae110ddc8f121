#pragma once

#include "chat/Message.h"
#include "kit/Geometry.h"

#include <memory>
#include <string>

// The layout of one chat row, computed from its message alone when the message is set: the time label,
// the avatar, the sender's name (other side only) and the bubble, which each kind of row places itself.
class ChatCellFrameModel {
public:
    static constexpr double kFontSize = 14;
    // The width texts wrap at inside a bubble and a name.
    static constexpr double kTextWidth = 150;
    static constexpr double kAvatarSize = 50;

    virtual ~ChatCellFrameModel() = default;

    void setMessage(std::shared_ptr<Message> message);
    const std::shared_ptr<Message>& message() const { return m_message; }

    kit::Rect timeFrame() const { return m_timeFrame; }
    kit::Rect iconFrame() const { return m_iconFrame; }
    kit::Rect nameFrame() const { return m_nameFrame; }
    kit::Rect textFrame() const { return m_textFrame; }
    double cellHeght() const { return m_cellHeght; }

protected:
    // The bubble's frame, once the time label, the avatar and the name size are known.
    virtual kit::Rect bubbleFrame(kit::Size nameSize) = 0;
    // The size of a text in the 14-point system font, wrapped at kTextWidth.
    static kit::Size measureWrapped(const std::string& text);
    static double screenWidth();
    // The name of a message from the other side: right of the avatar, under the time label.
    kit::Rect otherNameFrame(kit::Size nameSize) const;

private:
    std::shared_ptr<Message> m_message;
    kit::Rect m_timeFrame;
    kit::Rect m_iconFrame;
    kit::Rect m_nameFrame;
    kit::Rect m_textFrame;
    double m_cellHeght = 0;
};
