#include "kit/Font.h"

#include <sstream>

namespace kit {

Font::Font(std::string family, double pointSize, bool bold)
    : m_family(std::move(family)), m_pointSize(pointSize), m_bold(bold) {
}

Font Font::systemFont(double size) {
    return {kSystemFamily, size, false};
}

Font Font::boldSystemFont(double size) {
    return {kSystemFamily, size, true};
}

Font Font::named(const std::string& name, double size) {
    return {name, size, name.find("Bold") != std::string::npos};
}

std::string Font::describe() const {
    std::ostringstream out;
    out << m_family << (m_bold && m_family.find("Bold") == std::string::npos ? " bold " : " ") << m_pointSize;
    return out.str();
}

} // namespace kit
