#pragma once

#include <string>

namespace kit {

// A font as views carry it: family (or full font name such as "Arial-BoldMT"), point size and weight.
// The text measurer and the renderer map it to a real face.
class Font {
public:
    static constexpr const char* kSystemFamily = "System";

    Font() = default;
    Font(std::string family, double pointSize, bool bold);

    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    // A font by name; a name carrying "Bold" (such as "Arial-BoldMT") is bold.
    static Font named(const std::string& name, double size);

    const std::string& family() const { return m_family; }
    double pointSize() const { return m_pointSize; }
    bool isBold() const { return m_bold; }

    bool operator==(const Font&) const = default;

private:
    std::string m_family = kSystemFamily;
    double m_pointSize = 17;
    bool m_bold = false;
};

} // namespace kit
