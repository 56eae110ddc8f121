#pragma once

#include "kit/Control.h"
#include "kit/TableViewCell.h"

#include <memory>
#include <string_view>

namespace kit {
class ImageView;
class Label;
} // namespace kit

// The two rows of the settings tab: the child's header and the grid of nine function buttons.
struct SettingHubCells {
    struct Function {
        std::string_view label;
        std::string_view icon;
    };
    static constexpr int kFunctionCount = 9;
    static constexpr int kHeadImageTag = 70000;
    static constexpr int kNicknameTag = 70001;
    static constexpr int kStepLabelTag = 50001;
    // In grid order; button i has the tag 10000 + i.
    static const Function& function(int index);

    struct Header {
        std::shared_ptr<kit::TableViewCell> cell;
        std::shared_ptr<kit::ImageView> headImage;
        std::shared_ptr<kit::Label> nickname;
        std::shared_ptr<kit::Label> stepLabel;
    };
    // Head image, nickname, step label "0步" and the QR button sending `pressQR`.
    static Header header(kit::Control::Action pressQR);
    // The nine buttons, each sending `press` on touch-down, and their dividers.
    static std::shared_ptr<kit::TableViewCell> grid(int firstTag, const kit::Control::Action& press);
};
