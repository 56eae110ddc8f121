/*
 * Adds a clear button, a left view and delegate calls to the shared text input. Each ViewMode is
 * checked against isEditing, so the begin and end hooks redo the layout. clear and pressReturn go
 * through the editing path, where the delegate can veto.
 */
#include "kit/TextField.h"

#include <algorithm>

namespace kit {

TextField::TextField() : TextField(Rect{}) {
}

TextField::TextField(Rect frame) : TextInput(frame) {
}

bool TextField::shows(ViewMode mode) const {
    switch (mode) {
    case ViewMode::Never:
        return false;
    case ViewMode::WhileEditing:
        return isEditing();
    case ViewMode::UnlessEditing:
        return !isEditing();
    case ViewMode::Always:
        return true;
    }
    // Reached only for a mode outside the enum.
    return false;
}

bool TextField::isClearButtonShown() const {
    return !text().empty() && shows(m_clearButtonMode);
}

void TextField::setLeftView(ViewPtr view) {
    replaceHeldSubview(m_leftView, std::move(view));
    setNeedsLayout();
}

void TextField::setLeftViewMode(ViewMode mode) {
    m_leftViewMode = mode;
    setNeedsLayout();
}

void TextField::layoutSubviews() {
    if (!m_leftView)
        return;
    Rect frame = m_leftView->frame();
    frame.x = 0;
    // Keeps the view's own size and centres it: a height of 20 in bounds 30 tall gives y 5.
    frame.y = (bounds().height - frame.height) / 2;
    m_leftView->setFrame(frame);
    m_leftView->setHidden(!shows(m_leftViewMode));
}

Rect TextField::textRect() const {
    Rect rect{0, 0, bounds().width, bounds().height};
    if (m_leftView && shows(m_leftViewMode)) {
        // Capped at the bounds so that the text width never goes below zero: bounds 200 wide and a
        // 30-wide view give x 30, width 170.
        const double width = std::min(rect.width, m_leftView->frame().width);
        rect.x += width;
        rect.width -= width;
    }
    return rect;
}

bool TextField::clear() {
    if (!isClearButtonShown())
        return false;
    const auto protector = weak_from_this().lock();
    if (m_delegate && !m_delegate->textFieldShouldClear(*this))
        return false;
    // setText tells no one, so the change is announced here as an edit.
    setText({});
    textDidChangeByEditing();
    return true;
}

bool TextField::pressReturn() {
    if (!isEditing() || !isReturnKeyEnabled())
        return false;
    const auto protector = weak_from_this().lock();
    // Refused by the delegate, the key still counts as handled.
    if (m_delegate && !m_delegate->textFieldShouldReturn(*this))
        return true;
    if (hasActions(ControlEvent::EditingDidEndOnExit)) {
        sendActions(ControlEvent::EditingDidEndOnExit);
        resignFirstResponder();
    }
    return true;
}

// Without a delegate every request is agreed to.
bool TextField::delegateShouldBeginEditing() {
    return !m_delegate || m_delegate->textFieldShouldBeginEditing(*this);
}

void TextField::delegateDidBeginEditing() {
    // Whether the left view shows depends on the editing state, so layout is redone.
    setNeedsLayout();
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(*this);
}

bool TextField::delegateShouldEndEditing() {
    return !m_delegate || m_delegate->textFieldShouldEndEditing(*this);
}

void TextField::delegateDidEndEditing() {
    setNeedsLayout();
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(*this);
}

bool TextField::delegateShouldChange(TextRange range, const std::string& replacement) {
    return !m_delegate || m_delegate->textFieldShouldChangeCharacters(*this, range, replacement);
}

} // namespace kit
