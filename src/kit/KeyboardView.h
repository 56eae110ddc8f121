#pragma once

#include "kit/View.h"

#include <string>
#include <vector>

namespace kit {

// The standard keyboard as a person sees it: rows of letter keys over a space bar. The keyboard shows it
// at its frame while it is up; it takes no touches (typing enters through the text inputs).
class KeyboardView : public View {
public:
    KeyboardView();

    // The letter rows, top to bottom.
    static const std::vector<std::string>& letterRows();

    std::string kindName() const override { return "KeyboardView"; }
};

} // namespace kit
