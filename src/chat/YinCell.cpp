#include "chat/YinCell.h"

#include "common/FuncPublic.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

namespace {

constexpr const char* kWaveImage = "fs_icon_wave_2";

} // namespace

YinCell::YinCell() : ChatMessageCell(kReuseIdentifier), sound(std::make_shared<kit::Button>()) {
    textView->setContentEdgeInsets({15, 15, 15, 15});
    times = FuncPublic::InstanceLabel("", {}, {}, "Arial", 1, 1, 1, 13, contentView(), 0, -1, 2);
    sound->setImage(resizeImage(kWaveImage));
    sound->setBackgroundColor(kit::Color::clear());
    sound->setAdjustsImageWhenHighlighted(true);
    sound->imageView().setAnimationDuration(0.5);
    sound->imageView().setAnimationRepeatCount(30);
    sound->imageView().setClipsToBounds(false);
    sound->imageView().setContentMode(kit::ContentMode::Center);
    sound->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Right);
    contentView().addSubview(sound);
}

void YinCell::setCellFrame(std::shared_ptr<YinCellFrameModel> cellFrame) {
    m_cellFrame = std::move(cellFrame);
    applySharedFrames(*m_cellFrame);
    const Message& message = *m_cellFrame->message();
    const kit::Rect bubble = m_cellFrame->textFrame();
    times->setText(std::to_string(message.length) + "''");
    double timesX = 0;
    if (message.isOwn()) {
        sound->setFrame({225, bubble.y + 10, 30, 25});
        timesX = 240 - bubble.width;
    } else {
        sound->setFrame({62, bubble.y + 10, 30, 25});
        timesX = bubble.width + 66;
    }
    times->setFrame({timesX, bubble.y, bubble.width, bubble.height});
    textView->setTitleColor(kit::Color::black());
    textView->setBackgroundImage(resizeImage(message.isOwn() ? kOwnBubble : kOtherBubble));
    textView->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
}
