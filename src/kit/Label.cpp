/*
 * Builds labels that ignore touches by default and adds the quoted text to the view's description
 * details.
 */
#include "kit/Label.h"

namespace kit {

Label::Label() : Label(Rect{}) {
}

Label::Label(Rect frame) : Label(frame, {}) {
}

Label::Label(Rect frame, std::string text) : View(frame), m_text(std::move(text)) {
    setUserInteractionEnabled(false);
}

void Label::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    details.push_back(quoted(m_text));
}

} // namespace kit
