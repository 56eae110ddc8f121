#pragma once

#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"

#include <memory>
#include <string>

// The text field of the small pop-up cards (a name, a reason, a wish): black "System" 16 text in an
// orange-bordered box, the Done return key and no autocorrection.
class PopupTextField {
public:
    static std::shared_ptr<kit::TextField> make(kit::Rect frame, const std::string& placeholder,
                                                kit::TextFieldDelegate* delegate);
};
