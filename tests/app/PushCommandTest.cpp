/*
 * Checks that push refuses a payload nested 100000 arrays deep with a ShellError. It must not
 * deliver anything.
 */
#include "app/RuntimeCommands.h"
#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "support/ManualRuntime.h"

#include <gmock/gmock.h>
#include <sstream>

namespace {

using PushCommandTest = support::ManualRuntimeTest;

TEST_F(PushCommandTest, TooDeepAPayloadIsRefusedLikeMalformedText) {
    // The brackets balance, so the text is well-formed and only its depth is at fault.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto command = ShellCommand::parse("push {\"extras\": " + deep + "}");
    // Parsing the command line succeeds; the refusal must come from push itself.
    ASSERT_TRUE(command);
    std::ostringstream out;
    try {
        RuntimeCommands::push(*command, out);
        // Reaching here means push returned normally; the failure shows the first 80 characters it
        // printed.
        ADD_FAILURE() << "delivered " << out.str().substr(0, 80);
    } catch (const ShellError& error) {
        EXPECT_THAT(error.what(),
                    ::testing::HasSubstr("push needs a JSON object: the text nests deeper than"));
    }
}

} // namespace
