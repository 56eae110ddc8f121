#pragma once

#include "kit/Image.h"
#include "kit/TableViewCell.h"

#include <memory>
#include <string>

class ChatCellFrameModel;
namespace kit {
class Button;
class ImageView;
class Label;
} // namespace kit

// What the text and voice rows of the chat share: the time label, the avatar, the sender's name and the
// bubble (a button), placed by the row's frame model.
class ChatMessageCell : public kit::TableViewCell {
public:
    static constexpr const char* kOwnBubble = "im_item_self_bg";
    static constexpr const char* kOtherBubble = "im_item_other_bg";

    explicit ChatMessageCell(std::string reuseIdentifier);

    // The avatar image name for an avatar code: "relationship_type_<code>" for "0" to "6", else code "0".
    static std::string numOfHeaderByUrl(const std::string& iconUrl);
    // The bundle image with caps of half its size on every side, tiling its middle.
    static kit::ImagePtr resizeImage(const std::string& name);

    std::shared_ptr<kit::Label> timeLabel;
    std::shared_ptr<kit::ImageView> iconView;
    std::shared_ptr<kit::Label> nameLabel;
    std::shared_ptr<kit::Button> textView;

protected:
    // Frames of the four shared views, the time text, the avatar, and the name of the other side.
    void applySharedFrames(const ChatCellFrameModel& model);
};
