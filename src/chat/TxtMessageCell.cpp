/*
 * A text row is built from its layout model: the shared frames come first, then insets, colour and
 * bubble image chosen by whose message it is. The wider 15-point inset goes on the right for own
 * messages and on the left for others.
 */
#include "chat/TxtMessageCell.h"

#include "kit/Button.h"

#include <cmath>

namespace {

// The bubble image stretched from one point: half its width from the left, 15 points above its bottom.
kit::ImagePtr stretchableBubble(const std::string& name) {
    // When the image is missing, the button gets no background image.
    const kit::ImagePtr image = kit::Image::named(name);
    if (!image)
        return nullptr;
    const kit::Size size = image->size();
    // For a 40 by 30 image the insets are top 15, left 20, bottom 14 and right 19, leaving the one
    // point at (20, 15) to stretch.
    const double left = std::floor(size.width / 2);
    const double top = std::floor(size.height - 15);
    return image->resizableImage({top, left, size.height - top - 1, size.width - left - 1},
                                 kit::ResizingMode::Stretch);
}

} // namespace

TxtMessageCell::TxtMessageCell() : ChatMessageCell(kReuseIdentifier) {
}

void TxtMessageCell::setCellFrame(std::shared_ptr<TxtCellFrameModel> cellFrame) {
    m_cellFrame = std::move(cellFrame);
    applySharedFrames(*m_cellFrame);
    const Message& message = *m_cellFrame->message();
    const bool own = message.isOwn();
    textView->setContentEdgeInsets(own ? kit::EdgeInsets{3, 3, 3, 15} : kit::EdgeInsets{3, 15, 3, 3});
    textView->setTitleColor(own ? kit::Color::white() : kit::Color::black());
    textView->setBackgroundImage(stretchableBubble(own ? kOwnBubble : kOtherBubble));
    textView->setTitle(message.messageTxt);
}
