/*
 * Keeps the keyboard type that decides which keys the painter draws, and supplies the letter and
 * number-pad rows that it lays out.
 */
#include "kit/KeyboardView.h"

namespace kit {

KeyboardView::KeyboardView() {
    setBackgroundColor(Color::rgb(209, 212, 217));
    setUserInteractionEnabled(false);
}

bool KeyboardView::showsNumberPad() const {
    return m_keyboardType == KeyboardType::NumberPad || m_keyboardType == KeyboardType::PhonePad ||
           m_keyboardType == KeyboardType::DecimalPad;
}

const std::vector<std::string>& KeyboardView::letterRows() {
    static const std::vector<std::string> rows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    return rows;
}

std::vector<std::vector<std::string>> KeyboardView::numberPadRows() const {
    // Left of the zero: the phone pad's symbols, the decimal point, or nothing.
    std::string extra;
    if (m_keyboardType == KeyboardType::PhonePad)
        extra = "+*#";
    else if (m_keyboardType == KeyboardType::DecimalPad)
        extra = ".";
    // The bottom-left key depends on the type; for the plain number pad it is empty, and the
    // painter leaves that key out.
    return {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {extra, "0", "⌫"}};
}

} // namespace kit
