#pragma once

#include "app/ShellTarget.h"
#include "kit/Clock.h"
#include "kit/Json.h"

#include <optional>
#include <string>

// One line of a shell script: a command name and its arguments, read in order. Arguments are separated
// by blanks; a double-quoted argument may hold blanks, with \" \\ and \n escaped as in the outline. A
// line whose first character is "#" is a comment, and so is the rest of a line from a "#" that stands
// alone after a blank. Every reader throws ShellError saying what is missing or wrong.
class ShellCommand {
public:
    // nullopt for a blank or comment line.
    static std::optional<ShellCommand> parse(const std::string& line);

    const std::string& name() const { return m_name; }

    // #TAG, a quoted text, @IMAGE or X,Y, each perhaps followed by [N].
    ShellTarget target();
    // A number; `what` names it in the error ("the seconds to wait").
    double number(const std::string& what);
    // A number of seconds the clock can take (kit::Duration::checked).
    kit::Seconds duration(const std::string& what);
    // A whole number from 0 up.
    int index(const std::string& what);
    // Takes the next argument when it is `keyword` as written, unquoted; otherwise takes nothing.
    bool takeKeyword(const std::string& keyword);
    // One argument, quoted or not.
    std::string word(const std::string& what);
    // A quoted argument, or else the rest of the line as written.
    std::string text(const std::string& what);
    // The rest of the line as written (a JSON value).
    std::string remainder(const std::string& what);
    // The rest of the line as a JSON object.
    kit::Json jsonObject(const std::string& what);
    bool atEnd() const;
    // Throws when arguments are left over.
    void end() const;

private:
    struct Token {
        std::string text;
        bool quoted = false;
        std::string written;
    };

    ShellCommand(std::string name, std::string arguments);
    Token token(const std::string& what);
    void skipBlanks();
    // The [N] after a target, nullopt when there is none.
    std::optional<int> matchIndex(const std::string& suffix, const std::string& written) const;
    [[noreturn]] void fail(const std::string& problem) const;

    std::string m_name;
    std::string m_arguments;
    std::size_t m_position = 0;
};
