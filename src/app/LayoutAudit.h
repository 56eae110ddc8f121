#pragma once

#include "kit/View.h"

#include <string>
#include <vector>

// Looks at what is on screen as a person would and lists what is drawn wrong, one line each: texts cut
// off or drawn over other texts, controls off the screen or covered by another view (or by the keyboard
// while their pop-up's field is edited), views outside a clipping ancestor, a notice outside its host, a
// picker, toolbar or list reaching below the screen. Texts are measured with the runtime's measurer, as
// they are drawn. Modal covers (a dimmed overlay, a dialog) hide what lies under them on purpose and
// are not counted.
class LayoutAudit {
public:
    // The roots as the outline lists them: the key window, then dialogs outside it.
    static std::vector<std::string> problems(const std::vector<kit::ViewPtr>& roots);
};
