#pragma once

#include "kit/Control.h"
#include "kit/Font.h"
#include "kit/TextAlignment.h"
#include "kit/TextInputTraits.h"
#include "kit/TextRange.h"

#include <string>

namespace kit {

// What text fields and text views share: the text, its look, the keyboard traits, and editing as the
// first responder. setText fills the text from data and tells no one; the editing calls
// (becomeFirstResponder, insertText, deleteBackward, pressReturn, ...) are a person at the keyboard
// and go through the delegate, which may veto. Editing starts and ends are also posted to the
// runtime's notification centre so that the keyboard can follow; its observers find the input with
// the window's findFirstResponder().
class TextInput : public Control {
public:
    static constexpr const char* kDidBeginEditingNotification = "TextInputDidBeginEditing";
    static constexpr const char* kDidEndEditingNotification = "TextInputDidEndEditing";
    static constexpr const char* kDidChangeNotification = "TextInputDidChange";

    using Control::Control;

    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    // Shown in light grey while the text is empty.
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string placeholder) { m_placeholder = std::move(placeholder); }
    const Font& font() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }

    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure) { m_secure = secure; }
    bool autocorrectionEnabled() const { return m_autocorrection; }
    void setAutocorrectionEnabled(bool enabled) { m_autocorrection = enabled; }
    // When set, the return key works only while there is text.
    bool enablesReturnKeyAutomatically() const { return m_returnKeyAutomatic; }
    void setEnablesReturnKeyAutomatically(bool enables) { m_returnKeyAutomatic = enables; }
    bool isReturnKeyEnabled() const { return !m_returnKeyAutomatic || !m_text.empty(); }
    // What replaces the system keyboard while editing (a face board); nullptr: the system keyboard.
    const ViewPtr& inputView() const { return m_inputView; }
    void setInputView(ViewPtr view) { m_inputView = std::move(view); }

    bool isEditing() const { return m_editing; }
    bool isFirstResponder() const override { return m_editing; }
    // Starts editing, after the delegate agreed and the previous first responder of the same window
    // gave up; false when either refused or the input cannot edit.
    bool becomeFirstResponder();
    // Ends editing unless the delegate refuses.
    bool resignFirstResponder() override;

    // Typing while editing; each change is offered to the delegate first. False when not editing or
    // the change was refused.
    bool replaceText(TextRange range, const std::string& replacement);
    // Pasting: the whole text in one change at the end.
    bool insertText(const std::string& text);
    // Typing: one change per character at the end; stops at the first refused one.
    bool type(const std::string& text);
    // The delete key: removes the last character.
    bool deleteBackward();
    // The return key; false when the key is disabled or the input is not editing.
    virtual bool pressReturn() = 0;

protected:
    // The delegate's part; TextField and TextView call their own delegates.
    virtual bool canEdit() const { return isEnabled(); }
    virtual bool delegateShouldBeginEditing() = 0;
    virtual void delegateDidBeginEditing() = 0;
    virtual bool delegateShouldEndEditing() = 0;
    virtual void delegateDidEndEditing() = 0;
    virtual bool delegateShouldChange(TextRange range, const std::string& replacement) = 0;
    virtual void delegateDidChange() {}

    // After the text changed by editing: EditingChanged, the delegate, the change notification.
    void textDidChangeByEditing();
    // A finger lifting on the input starts its editing.
    void touchEnded(bool inside) override;
    void forceResignFirstResponder() override;
    void describeDetails(std::vector<std::string>& details) const override;

private:
    void endEditing();
    void postNotification(const char* name) const;

    std::string m_text;
    std::string m_placeholder;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    bool m_secure = false;
    bool m_autocorrection = true;
    bool m_returnKeyAutomatic = false;
    ViewPtr m_inputView;
    bool m_editing = false;
};

} // namespace kit
