/*
 * Splits a UTF-8 text into characters at its lead bytes, then answers positions and runs of
 * characters from that list.
 */
#include "settings/CharacterText.h"

#include <algorithm>

namespace {
bool isContinuationByte(char byte) {
    // Continuation bytes have the form 10xxxxxx: for example, 0xA8 & 0xC0 is 0x80.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

CharacterText::CharacterText(std::string_view text) {
    for (char byte : text) {
        // A continuation byte at the very start opens an entry of its own, so no byte is dropped.
        if (m_characters.empty() || !isContinuationByte(byte))
            m_characters.emplace_back();
        m_characters.back().push_back(byte);
    }
}

std::string CharacterText::at(std::size_t position) const {
    return position < m_characters.size() ? m_characters[position] : std::string();
}

std::string CharacterText::substring(std::size_t position, std::size_t count) const {
    std::string result;
    if (position >= m_characters.size())
        return result;
    // std::min keeps position plus count from overflowing with npos: with 5 characters, position 3
    // and npos, end is 5.
    const std::size_t end = position + std::min(count, m_characters.size() - position);
    for (std::size_t i = position; i < end; ++i)
        result += m_characters[i];
    return result;
}
