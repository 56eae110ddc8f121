#include "kit/SecretMask.h"

#include "kit/LogExcerpt.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* text;
    const char* masked;
};

class SecretMaskQueryTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SecretMaskQueryTest, MasksTheValuesOfSecretParametersOnly) {
    EXPECT_EQ(kit::maskSecretsInQuery(GetParam().text), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SecretMaskQueryTest,
    ::testing::Values(MaskCase{"Password=a%26b&mobilenumber=138", "Password=***&mobilenumber=138"},
                      MaskCase{"http://h:1/vlo2/UserAction_userLoginFor2.action?Password=x&mobilenumber=1",
                               "http://h:1/vlo2/UserAction_userLoginFor2.action?Password=***&mobilenumber=1"},
                      MaskCase{"mobile=1&password=p&newpassword=n&vCode=1234&iCode=77&code=9",
                               "mobile=1&password=***&newpassword=***&vCode=***&iCode=***&code=***"},
                      // Names in any case; a name that merely ends in "code" stays.
                      MaskCase{"vcode=8&zipcode=100000&PASSWORD=hidden&InvitationCode=5",
                               "vcode=***&zipcode=100000&PASSWORD=***&InvitationCode=***"},
                      MaskCase{"password=", "password=***"}, MaskCase{"", ""},
                      MaskCase{"a=1&&b=2&", "a=1&&b=2&"}, MaskCase{"code", "code"}));

TEST(SecretMaskTest, MasksSecretValuesInAParameterDictionaryAndKeepsTheRestInOrder) {
    const kit::Json parameters = {{"mobilenumber", "138"}, {"password", "秘密"}, {"vCode", 1234}, {"t", ""}};
    const kit::Json masked = kit::maskSecretsInParameters(parameters);
    EXPECT_EQ(masked.dump(), R"({"mobilenumber":"138","password":"***","vCode":"***","t":""})");
    EXPECT_EQ(parameters["password"], "秘密");
}

TEST(SecretMaskTest, SecretsAreMaskedInObjectsAtAnyDepthInsideListsToo) {
    const kit::Json reply = kit::Json::parse(
        R"({"obj":[{"Password":"p1","rows":[[{"vCode":"1234","n":1}]]}],"code":{"a":1},"list":["password"]})");
    EXPECT_EQ(
        kit::maskSecretsInJson(reply).dump(),
        R"({"obj":[{"Password":"***","rows":[[{"vCode":"***","n":1}]]}],"code":"***","list":["password"]})");
}

TEST(SecretMaskTest, ABodyThatIsNoJsonIsHiddenWhenItNamesASecretInAnyCase) {
    EXPECT_EQ(kit::bodyForLog(R"({"PASSWORD":"p", broken)"), "(23 bytes, not shown: they name a secret)");
    EXPECT_EQ(kit::bodyForLog("<html>password</html>"), "<html>password</html>");
    // A form-shaped reply names its secrets as fields; a name that merely ends in one is none.
    EXPECT_EQ(kit::bodyForLog("password=p&iCode=4711"), "(21 bytes, not shown: they name a secret)");
    EXPECT_EQ(kit::bodyForLog("ok&VCODE =1"), "ok&VCODE =1");
    EXPECT_EQ(kit::bodyForLog("result=1&vcode=8"), "(16 bytes, not shown: they name a secret)");
    EXPECT_EQ(kit::bodyForLog("zipcode=100000"), "zipcode=100000");
    EXPECT_EQ(kit::bodyForLog("see http://u:p@h/x"), "see http://***@h/x");
}

TEST(SecretMaskTest, TheUserPartOfEveryAddressIsMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"ftp://user:pass@files.example/up/", "ftp://***@files.example/up/"},
        {"http://u@h/a?b=c@d", "http://***@h/a?b=c@d"},
        {"http://h/path@x", "http://h/path@x"},
        {"a https://x:y@h1 b http://h2/ c http://p@h3", "a https://***@h1 b http://h2/ c http://***@h3"},
        {"http://a:b@c@h:80/", "http://***@h:80/"},
        {"mail me@example.com", "mail me@example.com"},
        {"http://", "http://"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(kit::maskUsersInAddresses(text), masked) << text;
    EXPECT_EQ(kit::maskSecretsInAddress("http://u:p@h/vlo2/a.action?Password=x&n=1"),
              "http://***@h/vlo2/a.action?Password=***&n=1");
}

// A reply of megabytes costs a log line of a bounded length, its secrets masked at any depth.
TEST(SecretMaskTest, AJsonReplyIsLoggedByItsStartWithItsSecretsMasked) {
    kit::Json rows = kit::Json::array();
    for (int i = 0; i < 10000; ++i)
        rows.push_back({{"n", i}, {"Password", "hunter2"}, {"url", "http://a:hunter2@h/"}});
    const std::string logged = kit::jsonStartForLog({{"success", true}, {"rows", rows}});
    EXPECT_TRUE(
        logged.starts_with(R"({"success":true,"rows":[{"n":0,"Password":"***","url":"http://***@h/"},)"))
        << logged;
    EXPECT_TRUE(logged.ends_with("…")) << logged;
    EXPECT_LT(logged.size(), kit::kLogExcerptBytes + 64);
    EXPECT_EQ(logged.find("hunter2"), std::string::npos) << logged;

    EXPECT_EQ(kit::jsonStartForLog({{"success", 1}, {"obj", {"4711"}}}, "obj"),
              R"({"success":1,"obj":"***"})");
    EXPECT_EQ(kit::jsonStartForLog({{"a", {{"obj", "kept"}}}}, "obj"), R"({"a":{"obj":"kept"}})");
    // A text of megabytes is cut as well, between characters.
    const std::string long_text = kit::jsonStartForLog({{"t", std::string(3 << 20, 'x') + "中"}});
    EXPECT_LT(long_text.size(), kit::kLogExcerptBytes + 64);
    EXPECT_EQ(kit::jsonStartForLog({{"t", "\xff"}}), "{\"t\":\"\xEF\xBF\xBD\"}");
}

} // namespace
