#pragma once

#include "kit/Geometry.h"
#include "kit/TextLayout.h"

#include <optional>
#include <string>

namespace kit {

class TextField;
class TextView;

// Where a text input draws, measured with pango as the renderer draws: the box its text shows in
// (inside its border), the frame its text is laid out in, and while it is edited the caret after the
// last character. An edited text that does not fit moves, as phone inputs do: a field's to the left
// so that its end and the caret show, a text view's up to the caret's line. A field not being edited
// shows its start and ends a text too long with an ellipsis.
class TextInputLayout {
public:
    static constexpr double kCaretWidth = 2;
    // An edited field's caret keeps this far inside its end: fields often end at the screen's edge.
    static constexpr double kEndMargin = 3;

    static TextInputLayout of(const TextField& field);
    static TextInputLayout of(const TextView& view);

    // What shows: the text (a dot for each character of a password) or, while it is empty, the
    // placeholder.
    const std::string& shownText() const { return m_shownText; }
    bool showsPlaceholder() const { return m_placeholder; }
    const TextStyle& style() const { return m_style; }
    // Nothing of the text shows outside this box.
    Rect textBox() const { return m_textBox; }
    // The text is laid out in this frame (from its top for a text view, centred in a field); it may
    // reach outside the box.
    Rect textFrame() const { return m_textFrame; }
    // Only while the input is edited.
    const std::optional<Rect>& caret() const { return m_caret; }
    // The input is edited and its caret lies wholly inside its text box: a person sees where they type.
    bool isCaretInView() const;

private:
    TextInputLayout() = default;

    std::string m_shownText;
    bool m_placeholder = false;
    TextStyle m_style;
    Rect m_textBox;
    Rect m_textFrame;
    std::optional<Rect> m_caret;
};

} // namespace kit
