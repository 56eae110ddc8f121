#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A UTF-8 text indexed by characters rather than bytes: setting contents put Chinese names after fixed
// positions. A byte that cannot start a character joins the character before it, so any bytes split
// without loss.
class CharacterText {
public:
    explicit CharacterText(std::string_view text);

    std::size_t size() const { return m_characters.size(); }
    // The character at the position, "" past the end.
    std::string at(std::size_t position) const;
    // Up to `count` characters from `position` (fewer near the end, "" past it).
    std::string substring(std::size_t position, std::size_t count = std::string::npos) const;

private:
    std::vector<std::string> m_characters;
};
