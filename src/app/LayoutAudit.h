#pragma once

#include "kit/View.h"

#include <string>
#include <vector>

// Looks at what is on screen as a person would and lists what is drawn wrong, one line each:
// - texts cut off, past the screen's or their container's edge, holding characters no font draws, drawn
//   over each other or under an image or a control (LayoutAuditTexts);
// - rows of one list that read the same because their difference was cut off (LayoutAuditRows);
// - controls off the screen (not what a list on the screen carries past its edge), out of a finger's reach
//   or covered (LayoutAuditControls);
// - while typing: the field, its pop-up's buttons, a picker, sheet or toolbar under the keyboard, a field's
//   caret out of sight (LayoutAuditEditing);
// - views outside a clipping ancestor, a notice outside its host, a picker, toolbar or list reaching below
//   the screen, content below its scroll view's content once the list rests (LayoutAuditFrames).
// Texts are measured with the runtime's measurer, as they are drawn. What covers on purpose (a pop-up's
// mask, a dialog, an open menu or picture viewer, a wheel opened over the screen) hides what lies under it
// without a fault (LayoutAuditCovers).
class LayoutAudit {
public:
    // The roots as the outline lists them: the key window, then dialogs outside it.
    static std::vector<std::string> problems(const std::vector<kit::ViewPtr>& roots);
};
