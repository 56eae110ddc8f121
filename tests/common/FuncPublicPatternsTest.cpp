/*
 * Table tests of FuncPublic's text checks and TextPattern. Each check is matched against the whole
 * string, so surrounding spaces or newlines make it fail. expectAll runs one predicate over a list
 * of cases and quotes the text of any that fail.
 */
#include "common/FuncPublic.h"
#include "common/TextPattern.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    std::string text;
    bool matches;
};

// Takes a plain function pointer, so every check passed must be a static function taking const
// std::string&.
void expectAll(bool (*check)(const std::string&), std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(check(c.text), c.matches) << '"' << c.text << '"';
}

TEST(FuncPublicPatternsTest, MobileNumbersOfTheListedPrefixesWithElevenDigits) {
    // 129, 154 and 170 are not accepted prefixes; 10 or 12 digits, a trailing newline, a leading
    // space or dashes all fail.
    expectAll(FuncPublic::validateMobile, {
                                              {"13912345678", true},
                                              {"13412345678", true},
                                              {"15012345678", true},
                                              {"18812345678", true},
                                              {"17712345678", true},
                                              {"12912345678", false},
                                              {"1881234567", false},
                                              {"139123456789", false},
                                              {"15412345678", false},
                                              {"17012345678", false},
                                              {"13912345678\n", false},
                                              {" 13912345678", false},
                                              {"139-1234-5678", false},
                                              {"", false},
                                          });
}

TEST(FuncPublicPatternsTest, EmailAddressesNeedALocalPartADomainAndAShortTopLevelName) {
    // Both email checks must give the same answer on every case: a one-letter top-level name and a
    // six-letter one are refused, as is a non-ASCII local part.
    for (auto check : {FuncPublic::isValidateEmail, FuncPublic::isEmail}) {
        expectAll(check, {
                             {"a@b.cn", true},
                             {"first.last+tag@mail.example.com", true},
                             {"ME_100%@EXAMPLE.ORG", true},
                             {"parent@example", false},
                             {"parent@example.c", false},
                             {"parent@example.museum", false},
                             {"@example.com", false},
                             {"a b@example.com", false},
                             {"宝贝@example.com", false},
                             {"a@b.cn ", false},
                         });
    }
}

TEST(FuncPublicPatternsTest, OlderMobileAndQqChecks) {
    // isMobilePhone accepts 177 less than validateMobile does, and refuses a comma in place of a
    // digit.
    expectAll(FuncPublic::isMobilePhone, {
                                             {"13012345678", true},
                                             {"15012345678", true},
                                             {"18012345678", true},
                                             {"15412345678", false},
                                             {"15,12345678", false},
                                             {"17712345678", false},
                                             {"1301234567", false},
                                         });
    // QQ numbers are 5 to 12 digits only.
    expectAll(FuncPublic::isQQ, {
                                    {"12345", true},
                                    {"123456789012", true},
                                    {"1234", false},
                                    {"1234567890123", false},
                                    {"12a45", false},
                                });
}

TEST(FuncPublicPatternsTest, HostileInputIsRefusedWithoutHarm) {
    // The literal is split so that the hex escape stops at \xff; otherwise the digits 1 and 3
    // would be read as part of it.
    EXPECT_FALSE(FuncPublic::validateMobile("\xff"
                                            "13912345678"))
        << "bytes that are not UTF-8";
    // Split so "\0" is a NUL and not the octal escape \067; the length 9 keeps the NUL and the
    // "678" after it in the string.
    EXPECT_FALSE(FuncPublic::isQQ(std::string("12345\0"
                                              "678",
                                              9)))
        << "a NUL inside";
    // A pasted text of a million characters must not exhaust the stack of the matcher.
    const std::string huge = std::string(1'000'000, 'a') + "@" + std::string(1'000'000, 'b') + ".toolong";
    EXPECT_FALSE(FuncPublic::isValidateEmail(huge));
    EXPECT_TRUE(FuncPublic::isValidateEmail(std::string(1'000'000, 'a') + "@example.com"));
}

TEST(FuncPublicPatternsTest, ReplacementLeavesTextsThatAreNotUtf8AsTheyAre) {
    // "0+$" strips the trailing zero from "1.50"; with a leading \xff byte the text is returned
    // unchanged.
    EXPECT_EQ(TextPattern::replaceAll("0+$", "1.50", ""), "1.5");
    EXPECT_EQ(TextPattern::replaceAll("0+$",
                                      "\xff"
                                      "1.50",
                                      ""),
              "\xff"
              "1.50");
    // An unbalanced pattern throws std::invalid_argument instead of matching.
    EXPECT_THROW(TextPattern::matchesWhole("(", "a"), std::invalid_argument);
}

} // namespace
