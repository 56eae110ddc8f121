/*
 * Checks `JsonReader::parse`. It must keep key order, merge a repeated key into its first place
 * and finish a 200000-key object within seconds. It must refuse malformed or over-deep text, and
 * the message it writes into the optional `problem` string names the fault without echoing the
 * input. A depth of 128 levels is accepted, and anything deeper is refused.
 */
#include "kit/JsonReader.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace {

// `nested(3)` gives "[[[]]]": a valid text exactly `levels` deep when the default brackets are
// used.
std::string nested(std::size_t levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

TEST(JsonReaderTest, ReadsEveryKindAndKeepsTheOrderOfKeys) {
    const auto value =
        kit::JsonReader::parse(R"({"z": 1, "a": [true, null, -2, 1.5, "文"], "m": {"k": {}}})");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->dump(), R"({"z":1,"a":[true,null,-2,1.5,"文"],"m":{"k":{}}})");
    EXPECT_EQ(kit::JsonReader::parse("7"), kit::Json(7));
}

TEST(JsonReaderTest, RepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    // Key "a" stays first in the order but takes the later value 3.
    EXPECT_EQ(kit::JsonReader::parse(R"({"a": 1, "b": 2, "a": 3})")->dump(), R"({"a":3,"b":2})");
}

TEST(JsonReaderTest, RefusesMalformedAndTooDeepTextWithoutQuotingIt) {
    struct Case {
        std::string text;
        const char* problem;
    };
    // 100000 open braces are reported as invalid rather than too deep, since an object must hold a
    // string key. `{"a":` plus 129 arrays is 130 levels deep, past the limit.
    const Case cases[] = {
        {R"({"password": "hunter2")", "is not valid JSON"},
        {"", "is not valid JSON"},
        {nested(100000), "nests deeper than 128 levels"},
        {nested(100000, '{', '}'), "is not valid JSON"},
        {"{\"a\":" + nested(129) + "}", "nests deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(kit::JsonReader::parse(c.text, &problem)) << c.text.substr(0, 40);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // The message must not contain any value taken from the text it refuses.
        EXPECT_EQ(problem.find("hunter2"), std::string::npos) << problem;
    }
    EXPECT_TRUE(kit::JsonReader::parse(nested(128)));
}

TEST(JsonReaderTest, ObjectWithManyKeysIsReadInLinearTime) {
    std::string text = "{";
    for (int i = 0; i < 200000; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    const auto start = std::chrono::steady_clock::now();
    const auto value = kit::JsonReader::parse(text);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(value);
    EXPECT_EQ(value->size(), 200000u);
    EXPECT_EQ(value->back(), 199999);
    // A key search per insertion takes minutes here; one pass takes well under a second.
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

} // namespace
