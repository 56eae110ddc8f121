#pragma once

#include "growth/CellFrameModel.h"
#include "kit/TableViewCell.h"

#include <memory>

namespace kit {
class Button;
class ImageView;
class Label;
} // namespace kit

// One row of the customer-service chat: the time line, the staff's avatar, and the bubble (a button
// carrying the text) on the left for the staff, on the right for the user.
class MessageCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";

    MessageCell();

    void setCellFrame(const CellFrameModel& cellFrame);

    std::shared_ptr<kit::Label> timeLabel;
    std::shared_ptr<kit::ImageView> iconView;
    std::shared_ptr<kit::Button> textView;
};
