#include "kit/TextView.h"

namespace kit {

TextView::TextView() : TextView(Rect{}) {
}

TextView::TextView(Rect frame) : TextInput(frame) {
    setFont(Font::systemFont(12));
    setContentVerticalAlignment(ContentVerticalAlignment::Top);
}

void TextView::setEditable(bool editable) {
    m_editable = editable;
    if (!editable)
        forceResignFirstResponder();
}

bool TextView::pressReturn() {
    if (!isEditing() || !isReturnKeyEnabled())
        return false;
    insertText("\n");
    return true;
}

bool TextView::delegateShouldBeginEditing() {
    return !m_delegate || m_delegate->textViewShouldBeginEditing(*this);
}

void TextView::delegateDidBeginEditing() {
    if (m_delegate)
        m_delegate->textViewDidBeginEditing(*this);
}

bool TextView::delegateShouldEndEditing() {
    return !m_delegate || m_delegate->textViewShouldEndEditing(*this);
}

void TextView::delegateDidEndEditing() {
    if (m_delegate)
        m_delegate->textViewDidEndEditing(*this);
}

bool TextView::delegateShouldChange(TextRange range, const std::string& replacement) {
    return !m_delegate || m_delegate->textViewShouldChangeText(*this, range, replacement);
}

void TextView::delegateDidChange() {
    if (m_delegate)
        m_delegate->textViewDidChange(*this);
}

void TextView::describeDetails(std::vector<std::string>& details) const {
    TextInput::describeDetails(details);
    if (!m_editable)
        details.push_back("read-only");
}

} // namespace kit
