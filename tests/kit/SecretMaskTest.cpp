#include "kit/SecretMask.h"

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

TEST(SecretMaskTest, ABodyThatIsNoJsonIsHiddenWhenItNamesASecretInAnyCase) {
    EXPECT_EQ(kit::bodyForLog(R"({"PASSWORD":"p", broken)"), "(23 bytes, not shown: they name a secret)");
    EXPECT_EQ(kit::bodyForLog("<html>password</html>"), "<html>password</html>");
}

} // namespace
