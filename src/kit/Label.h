#pragma once

#include "kit/Font.h"
#include "kit/TextAlignment.h"
#include "kit/View.h"

#include <optional>
#include <string>

namespace kit {

// A text drawn in one font and colour. Like the framework's label it takes no touches unless told to.
class Label : public View {
public:
    Label();
    explicit Label(Rect frame);
    explicit Label(Rect frame, std::string text);

    const std::string& text() const { return m_text; }
    void setText(std::string text) {
        m_text = std::move(text);
        m_keptTail = 0;
    }
    // The head and the tail as one text; cut on one line at its end, the text keeps the tail whole (the
    // state after a name, the time on a time line) and loses characters of the head before it.
    void setText(const std::string& head, const std::string& tail) {
        m_text = head + tail;
        m_keptTail = tail.size();
    }
    // The bytes at the text's end that its cut keeps.
    std::size_t keptTail() const { return m_keptTail; }
    const Font& font() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }
    Color textColor() const { return m_textColor; }
    void setTextColor(Color color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines) { m_numberOfLines = lines; }
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode) { m_lineBreakMode = mode; }
    // The text's shadow; none by default.
    const std::optional<Color>& shadowColor() const { return m_shadowColor; }
    void setShadowColor(std::optional<Color> color) { m_shadowColor = color; }
    Size shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(Size offset) { m_shadowOffset = offset; }

    std::string kindName() const override { return "Label"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    std::string m_text;
    std::size_t m_keptTail = 0;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    std::optional<Color> m_shadowColor;
    Size m_shadowOffset{0, -1};
};

} // namespace kit
