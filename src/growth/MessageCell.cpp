/*
 * Builds a chat row whose three views are made once in the constructor and then placed by
 * setCellFrame from a CellFrameModel, which supplies every frame. The message's isStaff flag picks
 * the avatar, the text colour and the bubble image.
 */
#include "growth/MessageCell.h"

#include "chat/ChatMessageCell.h"
#include "kit/Button.h"
#include "kit/Font.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

MessageCell::MessageCell()
    : kit::TableViewCell(Style::Default, kReuseIdentifier), timeLabel(std::make_shared<kit::Label>()),
      iconView(std::make_shared<kit::ImageView>()), textView(std::make_shared<kit::Button>()) {
    setBackgroundColor(kit::Color::clear());
    setSelectionStyle(SelectionStyle::None);
    timeLabel->setTextAlignment(kit::TextAlignment::Center);
    timeLabel->setTextColor(kit::Color::gray(0.5));
    timeLabel->setFont(kit::Font::systemFont(14));
    textView->titleLabel().setNumberOfLines(0);
    textView->titleLabel().setFont(kit::Font::systemFont(13));
    // The bubble padding from CellFrameModel is applied to all four sides of the button's content.
    const double padding = CellFrameModel::kBubblePadding;
    textView->setContentEdgeInsets({padding, padding, padding, padding});
    for (const auto& view : {kit::ViewPtr(timeLabel), kit::ViewPtr(iconView), kit::ViewPtr(textView)})
        contentView().addSubview(view);
}

// Everything is reset on each call, including clearing the avatar for user messages, so a reused
// cell keeps nothing of its previous message.
void MessageCell::setCellFrame(const CellFrameModel& cellFrame) {
    const MessageModel& message = cellFrame.message();
    const bool staff = message.isStaff();
    timeLabel->setFrame(cellFrame.timeFrame());
    timeLabel->setText(message.time);
    iconView->setFrame(cellFrame.iconFrame());
    iconView->setImage(staff ? kit::Image::named("me") : nullptr);
    textView->setFrame(cellFrame.textFrame());
    textView->setTitleColor(staff ? kit::Color::black() : kit::Color::white());
    textView->setBackgroundImage(ChatMessageCell::resizeImage(staff ? "chat_recive_nor" : "chat_send_nor"));
    textView->setTitle(message.text);
}
