/*
 * Checks how ShellCommand::parse splits a line into a name, a target and text. Quoted text keeps
 * blanks, escaped quotes, backslashes and hashes, while an unquoted # starts a comment. Blank and
 * comment-only lines give no command.
 */
#include "app/ShellCommand.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellCommandTest, QuotesKeepBlanksEscapesAndHashesAndACommentEndsTheLine) {
    struct Case {
        std::string line;
        std::string target;
        std::string text;
    };
    // Each case holds the raw line, the target as describe() prints it, and the text the command
    // yields; the last case shows a leading tab, runs of blanks and a trailing carriage return
    // being dropped.
    const Case cases[] = {
        {R"(type #1 "a \"b\" # c"  # note)", "#1", "a \"b\" # c"},
        {R"(type "用户 名" hello world)", "\"用户 名\"", "hello world"},
        {"type #12 two words   # a comment", "#12", "two words"},
        {R"(type #1 "line\nnext \\ end")", "#1", "line\nnext \\ end"},
        {"\ttype   #-3   x\r", "#-3", "x"},
    };
    for (const auto& c : cases) {
        auto command = ShellCommand::parse(c.line);
        ASSERT_TRUE(command) << c.line;
        EXPECT_EQ(command->name(), "type") << c.line;
        EXPECT_EQ(command->target().describe(), c.target) << c.line;
        EXPECT_EQ(command->text("a text"), c.text) << c.line;
        EXPECT_TRUE(command->atEnd()) << c.line;
    }
}

TEST(ShellCommandTest, JsonKeepsItsHashesAndBlankOrCommentLinesAreNoCommands) {
    // The JSON remainder keeps the # inside its string, and only the # after the closing brace
    // starts a comment.
    auto push = ShellCommand::parse(R"(push {"alert": "#1 # 2"}   # deliver)");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->remainder("JSON"), R"({"alert": "#1 # 2"})");

    for (const std::string line : {"", "   ", "# tap #5", "  #tap #5", "#"})
        EXPECT_FALSE(ShellCommand::parse(line)) << line;
}

} // namespace
