#pragma once

#include "kit/Button.h"
#include "kit/Control.h"

#include <memory>
#include <string>

// The buttons of the small pop-up cards ("取 消", "确 定" and the like): "Arial-BoldMT" 17 on a light grey
// rounded face with a thin grey border, in the given title colour.
class PopupCardButton {
public:
    static std::shared_ptr<kit::Button> make(kit::Rect frame, const std::string& title, kit::Color titleColor,
                                             kit::Control::Action action);
};
