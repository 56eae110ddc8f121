/*
 * Works out a chat row's frames all at once when its message is set. The getters only return the
 * values stored here, so they read zeros until setMessage has run.
 */
#include "growth/CellFrameModel.h"

#include "common/TextSize.h"
#include "kit/Application.h"
#include "kit/Font.h"

#include <algorithm>

void CellFrameModel::setMessage(MessageModel message) {
    m_message = std::move(message);
    const double width = kit::Application::shared().mainScreenBounds().width;
    m_timeFrame = m_message.showTime ? kit::Rect{0, 0, width, kTimeHeight} : kit::Rect{};
    const double y = m_timeFrame.maxY();
    const bool staff = m_message.isStaff();
    m_iconFrame = {staff ? 10 : width - 50, y, kIconSide, kIconSide};
    const kit::Size text =
        TextSize::sizeWithFont(m_message.text, kit::Font::systemFont(kTextFontSize), {kTextWidth, 0});
    const double bubbleWidth = text.width + 2 * kBubblePadding;
    // Staff rows sit on the left and other rows end 60 points from the right edge. On a 320-wide
    // screen, text 100 wide gives a bubble 130 wide at x 130, with the icon at x 270.
    m_textFrame = {staff ? 60 : width - bubbleWidth - 60, y, bubbleWidth, text.height + 2 * kBubblePadding};
    m_cellHeght = std::max(m_iconFrame.maxY(), m_textFrame.maxY()) + 10;
}
