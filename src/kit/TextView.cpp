/*
 * Gives the text view its own rules on top of TextInput: a top-aligned 12-point system font, a
 * Return key that inserts a line break, a height measured from its wrapped text, and delegate
 * hooks. Each hook passes its question or notice to the delegate when one is set.
 */
#include "kit/TextView.h"

#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"

#include <algorithm>

namespace kit {

TextView::TextView() : TextView(Rect{}) {
}

TextView::TextView(Rect frame) : TextInput(frame) {
    setFont(Font::systemFont(12));
    setContentVerticalAlignment(ContentVerticalAlignment::Top);
}

void TextView::setEditable(bool editable) {
    m_editable = editable;
    // Turning editing off also ends any editing in progress.
    if (!editable)
        forceResignFirstResponder();
}

bool TextView::pressReturn() {
    // false tells the caller that nothing was inserted.
    if (!isEditing() || !isReturnKeyEnabled())
        return false;
    insertText("\n");
    return true;
}

Size TextView::contentSize() const {
    const TextMeasurer& measurer = Runtime::current().textMeasurer();
    // At least 1, because a width of 0 counts as unlimited for the measurer: a frame narrower than
    // its padding would otherwise measure as one unbroken line.
    const double width = std::max(1.0, frame().width - 2 * kSidePadding);
    // An empty text still takes one line, as the caret does.
    const double lineHeight = measurer.sizeOf("X", font(), width).height;
    const double textHeight = text().empty() ? lineHeight : measurer.sizeOf(text(), font(), width).height;
    // The width stays the frame's; the height is the taller of the text and one line, plus the
    // insets.
    return {frame().width, std::max(lineHeight, textHeight) + 2 * kVerticalInset};
}

bool TextView::delegateShouldBeginEditing() {
    // Without a delegate, every should-question is answered yes.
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
