/*
 * Pins down how FormData::generateFormDataFromPostDictionary turns a JSON object into a
 * form-encoded request body: key=value pairs in the object's own order, joined by ampersands, with
 * values percent-encoded.
 */
#include "common/FormData.h"

#include <gtest/gtest.h>

namespace {

TEST(FormDataTest, OnePairIsKeyEqualsValueAndNothingElse) {
    EXPECT_EQ(FormData::generateFormDataFromPostDictionary({{"userid", "42"}}), "userid=42");
}

TEST(FormDataTest, PairsFollowTheDictionaryOrderJoinedByAmpersands) {
    kit::Json dictionary = kit::Json::object();
    dictionary["b"] = "2";
    dictionary["a"] = "1";
    dictionary["c"] = "3";
    // The keys go in out of alphabetical order, so the expected body shows insertion order is kept
    // rather than sorted.
    EXPECT_EQ(FormData::generateFormDataFromPostDictionary(dictionary), "b=2&a=1&c=3");
}

TEST(FormDataTest, ValuesAreFormEncodedSoTheyCannotAddOrReplacePairs) {
    kit::Json dictionary = kit::Json::object();
    // Percent-encoding the UTF-8 bytes, the space, "&" and "=" keeps the embedded "&watchid=9"
    // inside the name value.
    dictionary["name"] = "小 明&watchid=9";
    dictionary["sum"] = "1+1=2 100%";
    // Binary values come out byte for byte as %XX escapes, and the number 5 is written bare,
    // without quotes.
    dictionary["data"] = kit::Json::binary({0x00, 0xFF, 0x26});
    dictionary["count"] = 5;
    EXPECT_EQ(FormData::generateFormDataFromPostDictionary(dictionary),
              "name=%E5%B0%8F%20%E6%98%8E%26watchid%3D9&sum=1%2B1%3D2%20100%25&data=%00%FF%26&count=5");
}

TEST(FormDataTest, EmptyDictionaryGivesEmptyBody) {
    EXPECT_EQ(FormData::generateFormDataFromPostDictionary(kit::Json::object()), "");
}

TEST(FormDataTest, RefusesWhatIsNotADictionary) {
    // Anything but an object, here an array, is refused with std::invalid_argument instead of
    // being encoded.
    EXPECT_THROW(FormData::generateFormDataFromPostDictionary(kit::Json::array({"a"})),
                 std::invalid_argument);
}

} // namespace
