#pragma once

#include "kit/TextInputTraits.h"
#include "kit/View.h"

#include <string>
#include <vector>

namespace kit {

// The standard keyboard as a person sees it: rows of letter keys over a space bar, or, for the number
// keyboard types, a pad of digits. The keyboard shows it at its frame while it is up; it takes no touches
// (typing enters through the text inputs).
class KeyboardView : public View {
public:
    KeyboardView();

    // The keyboard type of the input being edited: it decides which keys are drawn.
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    KeyboardType keyboardType() const { return m_keyboardType; }
    // True for the number, phone and decimal pads.
    bool showsNumberPad() const;

    // The letter rows, top to bottom.
    static const std::vector<std::string>& letterRows();
    // The number pad's keys by row, top to bottom, three a row; an empty text is a blank key.
    std::vector<std::vector<std::string>> numberPadRows() const;

    std::string kindName() const override { return "KeyboardView"; }

private:
    KeyboardType m_keyboardType = KeyboardType::Default;
};

} // namespace kit
