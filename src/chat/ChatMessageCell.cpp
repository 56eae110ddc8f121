/*
 * A table cell for one chat message. The constructor builds a time label, an avatar, a name label
 * and a button that serves as the bubble, all placed in the content view. applySharedFrames copies
 * a ChatCellFrameModel's frames into them, together with the message's time, avatar image and
 * sender's name. The bubble's frame is set here, but its title and image are not. numOfHeaderByUrl
 * maps an icon value to an image name, and resizeImage makes a tiling image from a named one.
 */
#include "chat/ChatMessageCell.h"

#include "chat/ChatCellFrameModel.h"
#include "kit/Button.h"
#include "kit/Font.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

#include <set>

ChatMessageCell::ChatMessageCell(std::string reuseIdentifier)
    : kit::TableViewCell(Style::Default, std::move(reuseIdentifier)),
      timeLabel(std::make_shared<kit::Label>()), iconView(std::make_shared<kit::ImageView>()),
      nameLabel(std::make_shared<kit::Label>()), textView(std::make_shared<kit::Button>()) {
    // Clear background and no selection style, so the row does not highlight when touched.
    setBackgroundColor(kit::Color::clear());
    setSelectionStyle(SelectionStyle::None);
    const kit::Font font = kit::Font::systemFont(ChatCellFrameModel::kFontSize);
    timeLabel->setTextAlignment(kit::TextAlignment::Center);
    timeLabel->setTextColor(kit::Color::white());
    timeLabel->setFont(font);
    timeLabel->setBackgroundColor(kit::Color::gray(2.0 / 3));
    timeLabel->setCornerRadius(3);
    // Clipping lets the corner radius trim the gray background.
    timeLabel->setClipsToBounds(true);
    nameLabel->setTextAlignment(kit::TextAlignment::Center);
    nameLabel->setTextColor(kit::Color::black());
    nameLabel->setFont(font);
    // The frame model measures the name wrapped to its width: as many lines as it measured.
    nameLabel->setNumberOfLines(0);
    // The bubble's title wraps to as many lines as it needs.
    textView->titleLabel().setNumberOfLines(0);
    textView->titleLabel().setFont(font);
    for (const auto& view :
         {kit::ViewPtr(timeLabel), kit::ViewPtr(iconView), kit::ViewPtr(nameLabel), kit::ViewPtr(textView)})
        contentView().addSubview(view);
}

std::string ChatMessageCell::numOfHeaderByUrl(const std::string& iconUrl) {
    static const std::set<std::string> kCodes{"0", "1", "2", "3", "4", "5", "6"};
    // Only "0" to "6" are kept; anything else, including an empty value, gives
    // relationship_type_0. For example, "3" gives relationship_type_3, and "9" gives
    // relationship_type_0.
    return std::string("relationship_type_") + (kCodes.count(iconUrl) ? iconUrl : "0");
}

kit::ImagePtr ChatMessageCell::resizeImage(const std::string& name) {
    const kit::ImagePtr image = kit::Image::named(name);
    if (!image)
        return nullptr;
    const kit::Size size = image->size();
    // The insets are half the image's height and half its width, and the middle is tiled when the
    // image is resized.
    return image->resizableImage({size.height / 2, size.width / 2, size.height / 2, size.width / 2},
                                 kit::ResizingMode::Tile);
}

void ChatMessageCell::applySharedFrames(const ChatCellFrameModel& model) {
    const Message& message = *model.message();
    timeLabel->setFrame(model.timeFrame());
    timeLabel->setText(message.showTime.value_or(""));
    // Hidden with empty text when there is no time, matching the model's empty time frame.
    timeLabel->setHidden(!message.showTime);
    iconView->setFrame(model.iconFrame());
    iconView->setImage(kit::Image::named(numOfHeaderByUrl(message.iconUrl)));
    nameLabel->setFrame(model.nameFrame());
    // Own messages show no name, matching the model's empty name frame for them.
    nameLabel->setText(message.isOwn() ? "" : message.from);
    textView->setFrame(model.textFrame());
}
