/*
 * Builds fonts. A named font is bold only when its name holds "Bold" with that exact case, so
 * "Arial-bold" stays regular.
 */
#include "kit/Font.h"

#include <utility>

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

} // namespace kit
