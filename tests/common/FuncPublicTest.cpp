/*
 * Checks the preference-store helpers of FuncPublic against a manual runtime that owns a
 * preferences file and a separate credential store. Values are saved and changed through
 * SaveDictionary, SaveDefaultInfo and ChangeLoaclDic. They are then read back both through
 * GetDefaultInfo and by reopening the files, so what was really written is compared. IsNull
 * supplies the rule by which SaveDictionary flattens a dictionary to text before storing it.
 */
#include "common/FuncPublic.h"

#include "support/CapturedStderr.h"
#include "support/FileContents.h"
#include "support/ManualRuntime.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

class FuncPublicStoreTest : public support::ManualRuntimeTest {
protected:
    // What another process would find on disk.
    kit::Json storedOnDisk(const std::string& key) { return kit::UserDefaults(preferencesFile()).value(key); }
    // The runtime's preferences file, also searched byte by byte in the password test.
    std::filesystem::path preferencesFile() { return runtime.userDefaults().path(); }
};

TEST_F(FuncPublicStoreTest, FlatteningTurnsEveryEntryIntoText) {
    struct Case {
        const char* key;
        kit::Json value;
        std::string text;
    };
    // Each row pairs a value with the text IsNull makes of it. Null, lists and dictionaries become
    // empty text, and booleans become 1 or 0. Numbers take their shortest decimal form, so 2.0
    // gives 2 and the largest unsigned 64-bit value keeps all its digits.
    const Case cases[] = {
        {"null", nullptr, ""},
        {"text", "abc", "abc"},
        {"emptyText", "", ""},
        {"chinese", "宝贝", "宝贝"},
        {"integer", 1, "1"},
        {"negative", -3, "-3"},
        {"unsigned", 18446744073709551615ull, "18446744073709551615"},
        {"fraction", 1.5, "1.5"},
        {"longitude", 113.946532, "113.946532"},
        {"integralFloat", 2.0, "2"},
        {"true", true, "1"},
        {"false", false, "0"},
        {"list", kit::Json::array({1, "a"}), ""},
        {"dictionary", kit::Json{{"a", 1}}, ""},
        {"emptyDictionary", kit::Json::object(), ""},
    };
    kit::Json item = kit::Json::object();
    kit::Json expected = kit::Json::object();
    // The item grows one key at a time, so each IsNull call also runs against a dictionary holding
    // all the earlier kinds.
    for (const Case& c : cases) {
        item[c.key] = c.value;
        expected[c.key] = c.text;
        EXPECT_EQ(FuncPublic::IsNull(item, c.key), c.text) << c.key;
    }
    // A missing key, or a container that is not a dictionary, gives empty text rather than an
    // error.
    EXPECT_EQ(FuncPublic::IsNull(item, "missing"), "");
    EXPECT_EQ(FuncPublic::IsNull(kit::Json::array({1}), "0"), "");

    // SaveDictionary stores the flattened form of every entry, keeping the keys and their order,
    // as the dump comparison checks byte for byte.
    FuncPublic::SaveDictionary(item, "record");
    EXPECT_EQ(storedOnDisk("record").dump(), expected.dump()) << "same keys, same order, text only";
    EXPECT_EQ(FuncPublic::GetDefaultInfo("record"), expected);
}

TEST_F(FuncPublicStoreTest, SaveDictionaryOfSomethingElseStoresAnEmptyRecord) {
    for (const kit::Json& notADictionary :
         {kit::Json(), kit::Json(3), kit::Json("x"), kit::Json::array({1})}) {
        // An earlier value is written first, so the check shows that a non-dictionary replaces it
        // with an empty dictionary rather than leaving it in place.
        FuncPublic::SaveDefaultInfo("earlier", "record");
        FuncPublic::SaveDictionary(notADictionary, "record");
        EXPECT_EQ(storedOnDisk("record"), kit::Json::object()) << notADictionary.dump();
    }
}

TEST_F(FuncPublicStoreTest, SaveDefaultInfoKeepsKindsAndNullRemoves) {
    // Unlike SaveDictionary, SaveDefaultInfo stores values with their own kind: a boolean stays
    // boolean and a dictionary stays nested.
    FuncPublic::SaveDefaultInfo(true, "everLaunched");
    FuncPublic::SaveDefaultInfo("2.0", "VersionInfo");
    FuncPublic::SaveDefaultInfo(kit::Json{{"smile", "[微笑]"}}, "FaceMap");
    EXPECT_TRUE(storedOnDisk("everLaunched").is_boolean());
    EXPECT_EQ(storedOnDisk("VersionInfo"), "2.0");
    EXPECT_EQ(storedOnDisk("FaceMap"), (kit::Json{{"smile", "[微笑]"}}));

    // Saving null removes the key from the file and leaves other keys untouched.
    FuncPublic::SaveDefaultInfo(nullptr, "VersionInfo");
    EXPECT_TRUE(FuncPublic::GetDefaultInfo("VersionInfo").is_null());
    EXPECT_FALSE(kit::UserDefaults(preferencesFile()).contains("VersionInfo"));
    EXPECT_EQ(storedOnDisk("everLaunched"), true);
}

TEST_F(FuncPublicStoreTest, ChangeLoaclDicOnAnAbsentKeyCreatesAOneEntryDictionary) {
    FuncPublic::ChangeLoaclDic("user", "nickname", "小明");
    EXPECT_EQ(storedOnDisk("user"), (kit::Json{{"nickname", "小明"}}));
}

TEST_F(FuncPublicStoreTest, ChangeLoaclDicChangesOneEntryUnflattenedAndNullRemovesIt) {
    FuncPublic::SaveDictionary({{"sn", "A1"}, {"usertype", "1"}, {"badyicon", "a.png"}}, "userWatchs0");
    // The new value is stored as given, so 2 stays a number. Null drops the entry, and the
    // remaining keys keep their order.
    FuncPublic::ChangeLoaclDic("userWatchs0", "usertype", 2);
    FuncPublic::ChangeLoaclDic("userWatchs0", "badyicon", nullptr);
    EXPECT_EQ(storedOnDisk("userWatchs0").dump(), R"({"sn":"A1","usertype":2})");
}

TEST_F(FuncPublicStoreTest, ChangeLoaclDicOverANonDictionaryStartsEmpty) {
    FuncPublic::SaveDefaultInfo("Yes", "FlagRecordtwo");
    // The stored text is not a dictionary, so the change starts from an empty one and the old
    // value is lost.
    FuncPublic::ChangeLoaclDic("FlagRecordtwo", "a", "b");
    EXPECT_EQ(storedOnDisk("FlagRecordtwo"), (kit::Json{{"a", "b"}}));
}

TEST_F(FuncPublicStoreTest, PasswordLivesOnlyInTheCredentialStore) {
    // stderr is captured around the save so the test can require that nothing was written to it.
    support::captureStderr();
    // The password key is routed away from the preferences file. It must be readable through
    // GetDefaultInfo, be found in the credential store, and be absent from the raw preferences
    // bytes.
    FuncPublic::SaveDefaultInfo("pw-417-secret", "password");
    std::string log = support::capturedStderr();

    EXPECT_EQ(FuncPublic::GetDefaultInfo("password"), "pw-417-secret");
    EXPECT_FALSE(runtime.userDefaults().contains("password"));
    EXPECT_EQ(support::fileContents(preferencesFile()).find("pw-417-secret"), std::string::npos);
    EXPECT_EQ(kit::CredentialStore(runtime.credentials().path()).get("password"), "pw-417-secret");
    EXPECT_EQ(log, "");

    // Saving null removes the value from the credential store as well, down to its bytes in that
    // file.
    FuncPublic::SaveDefaultInfo(nullptr, "password");
    EXPECT_TRUE(FuncPublic::GetDefaultInfo("password").is_null());
    EXPECT_EQ(support::fileContents(runtime.credentials().path()).find("pw-417-secret"), std::string::npos);
}

TEST_F(FuncPublicStoreTest, PasswordOfAnotherKindIsRefusedWithoutQuotingIt) {
    try {
        // Only text is accepted for this key. Any other kind raises invalid_argument, whose
        // message must not contain the value, and nothing is stored anywhere.
        FuncPublic::SaveDefaultInfo(987654, "password");
        FAIL() << "a number was taken as the password";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()).find("987654"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(FuncPublic::GetDefaultInfo("password").is_null());
    EXPECT_FALSE(runtime.userDefaults().contains("password"));
}

} // namespace
