/*
 * Runs keyboard editing of a text input: becoming and resigning first responder, and offering each
 * change to the delegate before it is stored. Each start, end and change is reported to the
 * delegate, the control's actions and the runtime's notification centre.
 */
#include "kit/TextInput.h"

#include "kit/JsonText.h"
#include "kit/Runtime.h"

namespace kit {

namespace {

// What a description shows of a secret: one dot per character.
std::string masked(const std::string& text) {
    std::string dots;
    // One dot per UTF-16 unit, so a character outside the BMP shows as two dots.
    for (std::size_t i = 0, n = utf16Length(text); i < n; ++i)
        dots += "\u2022";
    return dots;
}

} // namespace

bool TextInput::becomeFirstResponder() {
    if (m_editing)
        return true;
    if (!canEdit())
        return false;
    // Keeps the input alive, when a shared_ptr owns it, while the delegate and action callbacks
    // run.
    const auto protector = weak_from_this().lock();
    if (!delegateShouldBeginEditing())
        return false;
    View* previous = rootView()->findFirstResponder();
    // A previous responder that refuses to resign keeps this input from editing, and nothing has
    // changed yet at that point.
    if (previous && !previous->resignFirstResponder())
        return false;
    // Set before the delegate and observers hear of it, so that they see isEditing as true.
    m_editing = true;
    delegateDidBeginEditing();
    sendActions(ControlEvent::EditingDidBegin);
    postNotification(kDidBeginEditingNotification);
    return true;
}

void TextInput::touchEnded(bool inside) {
    if (inside)
        becomeFirstResponder();
}

bool TextInput::resignFirstResponder() {
    if (!m_editing)
        return true;
    const auto protector = weak_from_this().lock();
    if (!delegateShouldEndEditing())
        return false;
    endEditing();
    return true;
}

void TextInput::forceResignFirstResponder() {
    if (!m_editing)
        return;
    const auto protector = weak_from_this().lock();
    // Unlike resignFirstResponder, the delegate gets no say.
    endEditing();
}

void TextInput::endEditing() {
    m_editing = false;
    delegateDidEndEditing();
    sendActions(ControlEvent::EditingDidEnd);
    postNotification(kDidEndEditingNotification);
}

bool TextInput::replaceText(TextRange range, const std::string& replacement) {
    if (!m_editing)
        return false;
    const auto protector = weak_from_this().lock();
    // A keyboard types only characters: bytes that are not UTF-8 become U+FFFD, so that no text typed
    // can fail to be stored or sent.
    const std::string typed = validUtf8(replacement);
    // Built before asking so that the delegate sees the sanitised replacement; a refusal leaves
    // m_text untouched.
    std::string changed = replaceUtf16Range(m_text, range, typed);
    if (!delegateShouldChange(range, typed))
        return false;
    m_text = std::move(changed);
    textDidChangeByEditing();
    return true;
}

bool TextInput::insertText(const std::string& text) {
    // An empty range at the end of the text, counted in UTF-16 units.
    return replaceText({utf16Length(m_text), 0}, text);
}

bool TextInput::type(const std::string& text) {
    const auto protector = weak_from_this().lock();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at + 1;
        // Takes in the following continuation bytes so that each piece is one whole UTF-8
        // sequence; pieces already inserted stay when a later one is refused.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        if (!insertText(text.substr(at, next - at)))
            return false;
        at = next;
    }
    return true;
}

bool TextInput::deleteBackward() {
    if (!m_editing || m_text.empty())
        return false;
    return replaceText(lastCharacterRange(m_text), {});
}

void TextInput::textDidChangeByEditing() {
    sendActions(ControlEvent::EditingChanged);
    delegateDidChange();
    postNotification(kDidChangeNotification);
}

void TextInput::postNotification(const char* name) const {
    // Skipped when no runtime exists; the userInfo carries the input's tag.
    if (Runtime::exists())
        Runtime::current().notificationCenter().post(name, nullptr, Json{{"tag", tag()}});
}

void TextInput::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    // The placeholder is described only when there is no text.
    if (!m_text.empty())
        details.push_back(quoted(m_secure ? masked(m_text) : m_text));
    else if (!m_placeholder.empty())
        details.push_back("placeholder " + quoted(m_placeholder));
    if (m_secure)
        details.push_back("secure");
    if (m_editing)
        details.push_back("editing");
    Control::describeDetails(details);
}

} // namespace kit
