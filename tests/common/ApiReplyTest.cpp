/*
 * Pins down how ApiReply reads server replies. It covers how the success field is judged as a
 * truth value and as exactly one, when a message text is taken, how the reply kept in a gateway
 * context is reached or taken out, how replies are masked for logging, and which bodies decode at
 * all. Each case table runs every entry through the same checks and reports the reply that failed.
 */
#include "common/ApiReply.h"

#include "support/CapturedStderr.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ApiReplyTest, SuccessAsTruthValueAndAsTheIntegerOne) {
    struct Case {
        const char* reply;
        bool truth;
        bool one;
    };
    // isTrue accepts true, non-zero numbers, and texts that read as true or as a non-zero integer,
    // even with leading spaces or a sign. isOne accepts true, the number 1 and the exact text "1";
    // 2 and " 1" fail it.
    const Case cases[] = {
        {R"({"success": true})", true, true},
        {R"({"success": 1})", true, true},
        {R"({"success": 2})", true, false},
        {R"({"success": false})", false, false},
        {R"({"success": 0})", false, false},
        {R"({"success": "true"})", true, false},
        {R"({"success": " YES"})", true, false},
        {R"({"success": "-001"})", true, false},
        {R"({"success": "1"})", true, true},
        {R"({"success": " 1"})", true, false},
        {R"({"success": "t"})", true, false},
        {R"({"success": "false"})", false, false},
        {R"({"success": "NO"})", false, false},
        {R"({"success": "+00"})", false, false},
        {R"({"success": ""})", false, false},
        {R"({"success": {"v": 1}})", false, false},
        {R"({"msg": "x"})", false, false},
        {R"([1, 2])", false, false},
        {R"(null)", false, false},
    };
    for (const auto& c : cases) {
        const auto reply = kit::Json::parse(c.reply);
        EXPECT_EQ(ApiReply::isTrue(reply), c.truth) << c.reply;
        EXPECT_EQ(ApiReply::isOne(reply), c.one) << c.reply;
    }
}

TEST(ApiReplyTest, SuccessAsATruthValueThatATextCanCarry) {
    struct Case {
        const char* reply;
        bool truth;
    };
    // Texts of zeros are false whatever their length. Objects, arrays, null, a missing key and a
    // reply that is not an object are all false.
    const Case cases[] = {
        {R"({"success": true})", true},     {R"({"success": 1})", true},
        {R"({"success": "true"})", true},   {R"({"success": "YES"})", true},
        {R"({"success": " 007"})", true},   {R"({"success": "-1"})", true},
        {R"({"success": false})", false},   {R"({"success": 0})", false},
        {R"({"success": "false"})", false}, {R"({"success": "0"})", false},
        {R"({"success": "000"})", false},   {R"({"success": ""})", false},
        {R"({"success": "no"})", false},    {R"({"success": {}})", false},
        {R"({"success": null})", false},    {R"({"success": ["1"]})", false},
        {R"({"msg": "x"})", false},         {R"(["true"])", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApiReply::isTrue(kit::Json::parse(c.reply)), c.truth) << c.reply;
}

TEST(ApiReplyTest, MessageOnlyWhenItIsAText) {
    EXPECT_EQ(ApiReply::message(kit::Json::parse(R"({"msg": "密码错误"})")), "密码错误");
    // A msg that is not a text, or a reply that is not an object, gives an empty text.
    EXPECT_EQ(ApiReply::message(kit::Json::parse(R"({"msg": 5})")), "");
    EXPECT_EQ(ApiReply::message(kit::Json::parse(R"([])")), "");
}

// The reply lies in the context as the gateway put it there: a list of any length is neither copied nor
// logged a second time.
TEST(ApiReplyTest, ReturnDataIsTheContextsOwnReplyAndLogsNothing) {
    const kit::Json context = {{"row", 3}, {"apiReturnData", {{"success", 1}}}};
    support::captureStderr();
    // The address check shows returnData hands back a reference into the context. A missing key or
    // a non-object context gives a null Json.
    EXPECT_EQ(&ApiReply::returnData(context), &context["apiReturnData"]);
    EXPECT_EQ(ApiReply::returnData({{"row", 3}}), kit::Json());
    EXPECT_EQ(ApiReply::returnData(kit::Json::array()), kit::Json());
    EXPECT_EQ(support::capturedStderr(), "");

    kit::Json taken = {{"apiReturnData", {{"rows", {1, 2}}}}};
    // takeReturnData removes the reply: a second take finds nothing, and a text context gives
    // null.
    EXPECT_EQ(ApiReply::takeReturnData(taken), kit::Json({{"rows", {1, 2}}}));
    EXPECT_EQ(ApiReply::takeReturnData(taken), kit::Json());
    EXPECT_EQ(ApiReply::takeReturnData(taken = "text"), kit::Json());
}

TEST(ApiReplyTest, TheLogShowsTheReplyWithItsSecretsMaskedWhateverTheirCaseOrShape) {
    const kit::Json reply = {{"success", true},
                             {"obj",
                              {{"user", {{"mobilenumber", "138"}, {"PassWord", "echoed-secret"}}},
                               {"list", {{{"vCode", "4321"}}, {{"InvitationCode", "INV-77"}}}}}}};
    // Secret keys are masked whatever their case and depth, including objects inside lists, while
    // other fields stay readable.
    const std::string logged = ApiReply::forLog(reply, ApiReply::Obj::Plain);
    EXPECT_NE(logged.find("\"mobilenumber\":\"138\""), std::string::npos) << logged;
    for (const char* secret : {"echoed-secret", "4321", "INV-77"})
        EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
    // An invitation code is the reply's "obj", or the reply itself when it comes as a list.
    EXPECT_EQ(ApiReply::forLog({{"success", 1}, {"obj", "4711"}}, ApiReply::Obj::Secret),
              R"({"success":1,"obj":"***"})");
    for (const kit::Json& shaped : {kit::Json::array({"4711"}), kit::Json("4711")})
        EXPECT_EQ(ApiReply::forLog(shaped, ApiReply::Obj::Secret).find("4711"), std::string::npos);
    // A text of invalid UTF-8 must not end the process when logged.
    EXPECT_EQ(ApiReply::forLog({{"msg", "\xff"}}, ApiReply::Obj::Plain), "{\"msg\":\"\xEF\xBF\xBD\"}");
}

TEST(ApiReplyTest, DecodesOnlyObjectsAndArrays) {
    struct Case {
        std::string body;
        bool decoded;
    };
    // Objects and arrays decode, with or without surrounding spaces. Scalars, empty bodies, HTML,
    // cut-off JSON and a body nested 100000 deep do not.
    const Case cases[] = {
        // A hostile server's nesting would exhaust the stack of whatever walks the reply.
        {R"({"success": true, "obj": )" + std::string(100000, '[') + std::string(100000, ']') + "}", false},
        {R"({"success": true, "obj": {}})", true},
        {R"([{"id": "1"}])", true},
        {" {} ", true},
        {"true", false},
        {"5", false},
        {R"("text")", false},
        {"null", false},
        {"", false},
        {"<html></html>", false},
        {R"({"success": true)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApiReply::decode(c.body).has_value(), c.decoded) << c.body.substr(0, 40);
    // Non-ASCII text survives decoding unchanged.
    EXPECT_EQ(ApiReply::decode(R"({"msg": "好"})"), kit::Json::parse(R"({"msg": "好"})"));
}

} // namespace
