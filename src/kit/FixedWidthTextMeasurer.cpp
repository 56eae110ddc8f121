/*
 * Measures text as a grid of equal cells. Each paragraph between newlines becomes one space flag
 * per code point, is wrapped greedily to the cells that fit, and then the widest line and the
 * total line count give the size.
 */
#include "kit/FixedWidthTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kit {

namespace {

// The paragraph's characters, one entry per code point, true for a space.
std::vector<bool> spacesOf(const std::string& paragraph) {
    std::vector<bool> spaces;
    for (unsigned char byte : paragraph)
        if ((byte & 0xC0) != 0x80)
            spaces.push_back(byte == ' ');
    return spaces;
}

struct Wrapped {
    std::size_t longest = 0;
    int lines = 0;
};

// Greedy wrapping to at most capacity characters a line.
Wrapped wrap(const std::vector<bool>& spaces, std::size_t capacity) {
    Wrapped result;
    const std::size_t count = spaces.size();
    std::size_t start = 0;
    // A do loop, so an empty paragraph still counts as one line of width zero.
    do {
        std::size_t end = count;
        std::size_t next = count;
        if (count - start > capacity) {
            std::size_t breakAt = start + capacity;
            // Looks back from the first character past the line for a space. For example, "ab cd"
            // with capacity 3 breaks at index 2, giving "ab" and then "cd".
            while (breakAt > start && !spaces[breakAt])
                --breakAt;
            // With no space in reach, the word is cut at exactly capacity characters.
            end = breakAt > start ? breakAt : start + capacity;
            next = end;
        }
        while (end > start && spaces[end - 1])
            --end;
        while (next < count && spaces[next])
            ++next;
        result.longest = std::max(result.longest, end - start);
        ++result.lines;
        start = next;
    } while (start < count);
    return result;
}

} // namespace

FixedWidthTextMeasurer::FixedWidthTextMeasurer(double advance, double lineHeight)
    : m_advance(advance), m_lineHeight(lineHeight) {
}

MeasuredText FixedWidthTextMeasurer::measure(const std::string& text, const Font& font,
                                             double maxWidth) const {
    const double characterWidth = m_advance * font.pointSize();
    // The 1e-9 stops a width that is an exact multiple of the character width from flooring to one
    // cell fewer. A line gets at least one cell, and no positive maxWidth means no wrapping.
    const std::size_t capacity =
        maxWidth > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(maxWidth / characterWidth + 1e-9))
                     : static_cast<std::size_t>(-1);
    std::size_t longest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const auto wrapped = wrap(spacesOf(text.substr(start, newline - start)), capacity);
        longest = std::max(longest, wrapped.longest);
        lines += wrapped.lines;
        if (newline == std::string::npos)
            break;
        start = newline + 1;
    }
    const double width = std::ceil(static_cast<double>(longest) * characterWidth - 1e-9);
    const double height = std::ceil(lines * m_lineHeight * font.pointSize() - 1e-9);
    return {{width, height}, lines};
}

} // namespace kit
