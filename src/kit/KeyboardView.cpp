#include "kit/KeyboardView.h"

namespace kit {

KeyboardView::KeyboardView() {
    setBackgroundColor(Color::rgb(209, 212, 217));
    setUserInteractionEnabled(false);
}

const std::vector<std::string>& KeyboardView::letterRows() {
    static const std::vector<std::string> rows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    return rows;
}

} // namespace kit
