#include "app/ShellCommand.h"

#include "app/ShellError.h"

#include <charconv>
#include <cmath>

namespace {

constexpr const char* kBlanks = " \t\r";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The line up to a comment: a "#" outside quotes standing alone after a blank. "#5" is a tag, not a comment.
std::string withoutComment(const std::string& line) {
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inQuotes = false;
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == '#' && i > 0 && isBlank(line[i - 1]) &&
                   (i + 1 == line.size() || isBlank(line[i + 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

template <class Number> bool parseWhole(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

std::optional<ShellCommand> ShellCommand::parse(const std::string& line) {
    const std::string text = trimmed(line);
    if (text.empty() || text.front() == '#')
        return std::nullopt;
    const std::string command = trimmed(withoutComment(text));
    const auto nameEnd = std::min(command.find_first_of(kBlanks), command.size());
    return ShellCommand(command.substr(0, nameEnd), command.substr(nameEnd));
}

ShellCommand::ShellCommand(std::string name, std::string arguments)
    : m_name(std::move(name)), m_arguments(std::move(arguments)) {
}

void ShellCommand::fail(const std::string& problem) const {
    throw ShellError(m_name + " " + problem);
}

void ShellCommand::skipBlanks() {
    while (m_position < m_arguments.size() && isBlank(m_arguments[m_position]))
        ++m_position;
}

bool ShellCommand::atEnd() const {
    return m_arguments.find_first_not_of(kBlanks, m_position) == std::string::npos;
}

void ShellCommand::end() const {
    if (!atEnd())
        fail("does not take " + kit::quoted(trimmed(m_arguments.substr(m_position))));
}

ShellCommand::Token ShellCommand::token(const std::string& what) {
    skipBlanks();
    if (m_position >= m_arguments.size())
        fail("needs " + what);
    const std::size_t start = m_position;
    Token token;
    if (m_arguments[m_position] != '"') {
        while (m_position < m_arguments.size() && !isBlank(m_arguments[m_position]))
            token.text += m_arguments[m_position++];
        token.written = token.text;
        return token;
    }
    token.quoted = true;
    for (++m_position; m_position < m_arguments.size(); ++m_position) {
        char c = m_arguments[m_position];
        if (c == '"') {
            ++m_position;
            token.written = m_arguments.substr(start, m_position - start);
            return token;
        }
        if (c == '\\' && m_position + 1 < m_arguments.size()) {
            c = m_arguments[++m_position];
            if (c == 'n')
                c = '\n';
        }
        token.text += c;
    }
    fail("has a quote that is not closed: " + m_arguments.substr(start));
}

ShellTarget ShellCommand::target() {
    const Token token = this->token("a target (#TAG or \"text\")");
    ShellTarget target;
    if (token.quoted) {
        if (token.text.empty())
            fail("needs a text to look for, not \"\"");
        target.text = token.text;
        return target;
    }
    int tag = 0;
    if (token.text.front() != '#' || !parseWhole(token.text.substr(1), tag))
        fail("names its target as #TAG or \"text\", not " + token.written);
    if (tag == 0)
        fail("cannot look for #0: every view without a tag has it");
    target.tag = tag;
    return target;
}

double ShellCommand::number(const std::string& what) {
    const Token token = this->token(what);
    double value = 0;
    if (!parseWhole(token.text, value) || !std::isfinite(value))
        fail("needs " + what + ", not " + token.written);
    return value;
}

int ShellCommand::index(const std::string& what) {
    const Token token = this->token(what);
    int value = 0;
    if (!parseWhole(token.text, value) || value < 0)
        fail("needs " + what + " (0 or more), not " + token.written);
    return value;
}

std::string ShellCommand::word(const std::string& what) {
    return token(what).text;
}

std::string ShellCommand::text(const std::string& what) {
    skipBlanks();
    if (m_position < m_arguments.size() && m_arguments[m_position] == '"')
        return token(what).text;
    return remainder(what);
}

std::string ShellCommand::remainder(const std::string& what) {
    std::string rest = trimmed(m_arguments.substr(std::min(m_position, m_arguments.size())));
    if (rest.empty())
        fail("needs " + what);
    m_position = m_arguments.size();
    return rest;
}
