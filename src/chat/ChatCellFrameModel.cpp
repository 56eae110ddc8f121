/*
 * Lays out one chat row in a fixed order: time label, avatar, name, bubble, height. Each frame
 * builds on the ones before it, so bubbleFrame sees them all set.
 */
#include "chat/ChatCellFrameModel.h"

#include "kit/Application.h"
#include "kit/Font.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

void ChatCellFrameModel::setMessage(std::shared_ptr<Message> message) {
    m_message = std::move(message);
    const Message& shown = *m_message;
    const double width = screenWidth();
    // With no time to show, the frame stays empty, so its maxY is 0 and everything below starts
    // near the top.
    m_timeFrame = {};
    if (shown.showTime) {
        const kit::Size time =
            kit::Runtime::current().textMeasurer().sizeOf(*shown.showTime, kit::Font::systemFont(kFontSize));
        // Centred across the screen with 8 points of padding. For example, a screen 320 wide and a
        // time 60 wide give x 130 and width 68.
        m_timeFrame = {(width - time.width) / 2, 2, time.width + 8, time.height + 8};
    }
    // Own messages put the avatar at the right edge, 10 below the time; others put it at x 5, 15
    // below.
    m_iconFrame = shown.isOwn() ? kit::Rect{width - 55, m_timeFrame.maxY() + 10, kAvatarSize, kAvatarSize}
                                : kit::Rect{5, m_timeFrame.maxY() + 15, kAvatarSize, kAvatarSize};
    const kit::Size nameSize = measureWrapped(shown.from);
    m_nameFrame = shown.isOwn() ? kit::Rect{} : otherNameFrame(nameSize);
    m_textFrame = bubbleFrame(nameSize);
    // The row is 5 below whichever is lower, the avatar or the bubble.
    m_cellHeght = std::max(m_iconFrame.maxY(), m_textFrame.maxY()) + 5;
}

kit::Size ChatCellFrameModel::measureWrapped(const std::string& text) {
    return kit::Runtime::current().textMeasurer().sizeOf(text, kit::Font::systemFont(kFontSize), kTextWidth);
}

double ChatCellFrameModel::screenWidth() {
    return kit::Application::shared().mainScreenBounds().width;
}

kit::Rect ChatCellFrameModel::otherNameFrame(kit::Size nameSize) const {
    return {m_iconFrame.maxX() + 15, m_timeFrame.maxY() + 5, nameSize.width, nameSize.height};
}
