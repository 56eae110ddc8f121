/*
 * Checks PhoneDialer on plain texts and on JSON records under the manual runtime. The runtime's
 * URL opener records every URL it is asked to open. The tests check both what each call returns
 * and the full list of "tel:" URLs opened. A number is accepted only when it is written with
 * digits, an optional leading "+", separators between digits, and brackets around digits. A
 * record's field is dialled only when it holds text.
 */
#include "common/PhoneDialer.h"

#include "kit/Application.h"
#include "kit/RecordingUrlOpener.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using PhoneDialerTest = support::ManualRuntimeTest;

TEST_F(PhoneDialerTest, OnlyANumberWrittenWithDigitsAndSeparatorsIsDialled) {
    // One input with the digits that should be dialled, or nullopt when the input must be refused.
    struct Case {
        const char* number;
        std::optional<std::string> dialled;
    };
    const Case cases[] = {
        {"13800138000", "13800138000"},
        {"138 0013 8000", "13800138000"},
        {"138-0013-8000", "13800138000"},
        {" +86 138-0013\t8000 ", "+8613800138000"},
        {"10086", "10086"},
        {"138abc", std::nullopt},
        {"", std::nullopt},
        {" - ", std::nullopt},
        {"+", std::nullopt},
        {"1+2", std::nullopt},
        {"12;34", std::nullopt},
        {"139; rm -rf /", std::nullopt},
        {"138-0000*1#", std::nullopt},
        {"*#06#", std::nullopt},
        {"tel:10086", std::nullopt},
        {"１２３", std::nullopt},
        // Brackets hold digits; a number starts with a digit, a "+" or a bracket.
        {"(010) 8888-8888", "01088888888"},
        {"+86 (10) 1234 5678", "+861012345678"},
        {"-1", std::nullopt},
        {"--10086", std::nullopt},
        {"10086-", std::nullopt},
        {"()10086", std::nullopt},
        {"(10086", std::nullopt},
        {"10086)", std::nullopt},
        {"((10))86", std::nullopt},
        // Separators stand between digits and brackets.
        {"(-1)", std::nullopt},
        {"(1-)", std::nullopt},
        {"( 10086)", std::nullopt},
        {"1 -(0) 86", "1086"},
    };
    // The shared application's opener must be the recording kind here, or the reference cast
    // throws std::bad_cast.
    auto& opener = dynamic_cast<kit::RecordingUrlOpener&>(kit::Application::shared().urlOpener());
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // dialable strips separators and brackets, so " +86 138-0013\t8000 " becomes
        // "+8613800138000".
        EXPECT_EQ(PhoneDialer::dialable(c.number), c.dialled) << c.number;
        // dial returns true exactly when dialable accepts the number, and in that case it opens
        // one "tel:" URL.
        EXPECT_EQ(PhoneDialer::dial(c.number), c.dialled.has_value()) << c.number;
        if (c.dialled)
            expected.push_back("tel:" + *c.dialled);
    }
    // The URLs are opened in case order, and refused inputs add none.
    EXPECT_EQ(opener.opened(), expected);
}

// A member's number sent as the JSON number -1 must not dial "tel:1".
TEST_F(PhoneDialerTest, ARecordsNumberIsDialledOnlyWhenTheServerSentItAsText) {
    // One record that mixes types: a negative number, a long integer, spaced text, null and an
    // array.
    const kit::Json member = {{"mobilenumber", -1},
                              {"phone", 13800138000LL},
                              {"mobile", "138 0013 8000"},
                              {"none", nullptr},
                              {"list", {"10086"}}};
    auto& opener = dynamic_cast<kit::RecordingUrlOpener&>(kit::Application::shared().urlOpener());
    // Numbers, null, arrays and absent keys are all refused, even when a number would format to
    // digits.
    for (const char* key : {"mobilenumber", "phone", "none", "list", "absent"})
        EXPECT_FALSE(PhoneDialer::dial(member, key)) << key;
    // The lookup is done on the value passed in and not on records inside an array.
    EXPECT_FALSE(PhoneDialer::dial(kit::Json::array({member}), "mobile"));
    EXPECT_TRUE(PhoneDialer::dial(member, "mobile"));
    // Only the text field was dialled, with its spaces removed.
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"tel:13800138000"});
}

} // namespace
