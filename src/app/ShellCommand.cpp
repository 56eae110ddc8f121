/*
 * Splits a script line into a command name and its argument text, then hands out the arguments one
 * at a time through a cursor (m_position) that every reader moves forward. Readers must therefore
 * be called in the order the arguments are written, with end() last to reject leftovers. token()
 * does the splitting for all of them: an unquoted token runs to the next blank, and a quoted one
 * unescapes its text and keeps its written form for messages. The typed readers build on it, and
 * fail() turns each problem into a ShellError prefixed with the command name.
 */
#include "app/ShellCommand.h"

#include "app/ShellError.h"
#include "kit/Duration.h"
#include "kit/JsonReader.h"
#include "kit/JsonText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The blanks that separate arguments; isBlank tests the same three characters so trimming and
// token splitting agree.
constexpr const char* kBlanks = " \t\r";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Trims both ends; an all-blank text gives an empty string because find_first_not_of returns npos.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The line up to a comment: a "#" outside quotes standing alone after a blank. "#5" is a tag, not a comment.
std::string withoutComment(const std::string& line) {
    // Quotes are tracked so a # inside "a # b" stays part of the argument; a backslash skips the
    // next character so an escaped quote does not end the quoted run.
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
            // Example: `tap #5 # note` is cut at the lone # and keeps `tap #5 `, which parse
            // trims; `tap a#b` stays whole since its # has no blank before it.
            return line.substr(0, i);
        }
    }
    return line;
}

// The text must be non-empty and consumed entirely, so "12x" or " 12" fail, and a leading "+" is
// not accepted by from_chars; an int that overflows fails too. For doubles from_chars also takes
// "inf" and "nan", which callers reject with isfinite.
template <class Number> bool parseWhole(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

std::optional<ShellCommand> ShellCommand::parse(const std::string& line) {
    const std::string text = trimmed(line);
    // A line whose first non-blank is # is all comment, even "#5"; the lone-# rule only applies
    // further into a line.
    if (text.empty() || text.front() == '#')
        return std::nullopt;
    const std::string command = trimmed(withoutComment(text));
    // The name runs to the first blank or the end (npos is clamped to size); the arguments keep
    // their leading blank, which the readers skip.
    const auto nameEnd = std::min(command.find_first_of(kBlanks), command.size());
    return ShellCommand(command.substr(0, nameEnd), command.substr(nameEnd));
}

ShellCommand::ShellCommand(std::string name, std::string arguments)
    : m_name(std::move(name)), m_arguments(std::move(arguments)) {
}

void ShellCommand::fail(const std::string& problem) const {
    // Every message starts with the command name, e.g. "hold needs the seconds to hold".
    throw ShellError(m_name + " " + problem);
}

void ShellCommand::skipBlanks() {
    while (m_position < m_arguments.size() && isBlank(m_arguments[m_position]))
        ++m_position;
}

bool ShellCommand::atEnd() const {
    // True when only blanks remain after the cursor; the cursor does not move.
    return m_arguments.find_first_not_of(kBlanks, m_position) == std::string::npos;
}

void ShellCommand::end() const {
    if (!atEnd())
        fail("does not take " + kit::quoted(trimmed(m_arguments.substr(m_position))));
}

ShellCommand::Token ShellCommand::token(const std::string& what) {
    skipBlanks();
    // Running out of argument text reports what was wanted, e.g. "select needs a row".
    if (m_position >= m_arguments.size())
        fail("needs " + what);
    const std::size_t start = m_position;
    Token token;
    // An unquoted token is taken as written, so a quote in its middle (a"b) stays a plain
    // character.
    if (m_arguments[m_position] != '"') {
        while (m_position < m_arguments.size() && !isBlank(m_arguments[m_position]))
            token.text += m_arguments[m_position++];
        token.written = token.text;
        return token;
    }
    token.quoted = true;
    // Quoted text starts after the opening quote; a backslash yields the next character as is,
    // except n, which yields a line break.
    for (++m_position; m_position < m_arguments.size(); ++m_position) {
        char c = m_arguments[m_position];
        if (c == '"') {
            ++m_position;
            // written keeps the quotes and escapes as typed, so target() can measure where an [N]
            // suffix begins and errors can echo the input.
            token.written = m_arguments.substr(start, m_position - start);
            return token;
        }
        // A backslash that is the last character has nothing after it and is kept literally.
        if (c == '\\' && m_position + 1 < m_arguments.size()) {
            c = m_arguments[++m_position];
            if (c == 'n')
                c = '\n';
        }
        token.text += c;
    }
    // Reaching the end without a closing quote throws; fail never returns.
    fail("has a quote that is not closed: " + m_arguments.substr(start));
}

ShellTarget ShellCommand::target() {
    Token token = this->token("a target (#TAG, \"text\", @IMAGE or X,Y)");
    ShellTarget target;
    std::string written = token.written;
    // "text"[N]: the index follows the closing quote.
    if (token.quoted) {
        // Characters glued to the closing quote, up to the next blank, form the [N] suffix:
        // "OK"[2] gives text OK and index 2, while "OK"x fails in matchIndex.
        while (m_position < m_arguments.size() && !isBlank(m_arguments[m_position]))
            written += m_arguments[m_position++];
        std::string rest = written.substr(token.written.size());
        target.index = matchIndex(rest, written);
        if (token.text.empty())
            fail("needs a text to look for, not \"\"");
        target.text = token.text;
        return target;
    }
    std::string name = token.text;
    // For an unquoted target the first [ starts the index: #5[2] gives tag 5 and index 2, and name
    // is cut back to #5.
    if (const auto bracket = name.find('['); bracket != std::string::npos) {
        target.index = matchIndex(name.substr(bracket), written);
        name.resize(bracket);
    }
    if (name.starts_with("#")) {
        int tag = 0;
        if (!parseWhole(name.substr(1), tag))
            fail("names its target as #TAG, \"text\", @IMAGE or X,Y, not " + written);
        if (tag == 0)
            fail("cannot look for #0: every view without a tag has it");
        target.tag = tag;
    } else if (name.starts_with("@")) {
        if (name.size() == 1)
            fail("needs an image name after @");
        target.image = name.substr(1);
    } else if (const auto comma = name.find(','); comma != std::string::npos) {
        double x = 0;
        double y = 0;
        if (!parseWhole(name.substr(0, comma), x) || !parseWhole(name.substr(comma + 1), y) ||
            !std::isfinite(x) || !std::isfinite(y))
            fail("needs a point as X,Y, not " + written);
        target.point = kit::Point{x, y};
    } else {
        fail("names its target as #TAG, \"text\", @IMAGE or X,Y, not " + written);
    }
    return target;
}

std::optional<int> ShellCommand::matchIndex(const std::string& suffix, const std::string& written) const {
    if (suffix.empty())
        return std::nullopt;
    int index = 0;
    // The suffix must be exactly [digits] with a value of 1 or more: [0], [], [-1] and [2]x all
    // fail, and the error quotes the whole target as written.
    if (suffix.size() < 3 || suffix.front() != '[' || suffix.back() != ']' ||
        !parseWhole(suffix.substr(1, suffix.size() - 2), index) || index < 1)
        fail("counts matches as [N] from 1, not " + written);
    return index;
}

double ShellCommand::number(const std::string& what) {
    const Token token = this->token(what);
    double value = 0;
    if (!parseWhole(token.text, value) || !std::isfinite(value))
        fail("needs " + what + ", not " + token.written);
    return value;
}

kit::Seconds ShellCommand::duration(const std::string& what) {
    const double seconds = number(what);
    // An out_of_range from kit::Duration::checked is rethrown as a ShellError carrying its
    // message.
    try {
        return kit::Duration::checked(seconds);
    } catch (const std::out_of_range& error) {
        fail("needs " + std::string(error.what()));
    }
}

int ShellCommand::index(const std::string& what) {
    const Token token = this->token(what);
    int value = 0;
    if (!parseWhole(token.text, value) || value < 0)
        fail("needs " + what + " (0 or more), not " + token.written);
    return value;
}

bool ShellCommand::takeKeyword(const std::string& keyword) {
    skipBlanks();
    // The keyword must be followed by a blank or the line's end, so "switch" is not taken from
    // "switches"; a quoted "switch" never matches because the quote is compared too. On no match
    // only the skipped blanks are consumed.
    const std::size_t end = m_position + keyword.size();
    if (m_arguments.compare(m_position, keyword.size(), keyword) != 0 ||
        (end < m_arguments.size() && !isBlank(m_arguments[end])))
        return false;
    m_position = end;
    return true;
}

std::string ShellCommand::word(const std::string& what) {
    return token(what).text;
}

std::string ShellCommand::text(const std::string& what) {
    skipBlanks();
    // A quote at the cursor reads one quoted argument and leaves the rest for end(); otherwise the
    // rest of the line is taken verbatim, inner blanks included.
    if (m_position < m_arguments.size() && m_arguments[m_position] == '"')
        return token(what).text;
    return remainder(what);
}

std::string ShellCommand::remainder(const std::string& what) {
    std::string rest = trimmed(m_arguments.substr(std::min(m_position, m_arguments.size())));
    if (rest.empty())
        fail("needs " + what);
    // Moving the cursor to the end lets a following end() pass.
    m_position = m_arguments.size();
    return rest;
}

kit::Json ShellCommand::jsonObject(const std::string& what) {
    const std::string text = remainder(what);
    std::string problem;
    // A parse failure reports the reader's problem text; valid JSON that is not an object, such as
    // [1,2], is rejected with its compact form.
    std::optional<kit::Json> value = kit::JsonReader::parse(text, &problem);
    if (!value)
        fail("needs " + what + ": the text " + problem);
    if (!value->is_object())
        fail("needs " + what + ", not " + kit::compactJsonText(*value));
    return std::move(*value);
}
