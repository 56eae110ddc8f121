/*
 * Tests a key-value store kept as a JSON file: values of every JSON kind read back, a null value
 * removes a key, and integer and boolean readings coerce stored values. The store moves damaged or
 * non-regular files aside, reports an unreadable file by throwing, writes compact JSON, logs
 * failed writes, refuses changes that would make the file too long, and applies a batch of changes
 * with one write. Each test opens the store on a path under a temporary home. A second instance on
 * the same path stands for the next launch, reading only what reached the disk.
 */
#include "kit/UserDefaults.h"

#include "kit/Log.h"
#include "support/CapturedStderr.h"
#include "support/FileContents.h"
#include "support/FileWriteCounter.h"
#include "support/ManualRuntime.h"
#include "support/TemporaryHome.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Creates missing parent folders first, and writes in binary mode so the bytes land exactly as
// given; tests use it to plant files before a store opens them.
void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Gives every test a fresh temporary home, so no test sees another's file.
class UserDefaultsTest : public ::testing::Test {
protected:
    support::TemporaryHome home;
    std::filesystem::path file = home.path() / "Library" / "Preferences" / "user-defaults.json";
};

// The inner block ends the first instance before the second one reads, so every value must have
// reached the file. Comparing dumps checks that nested keys keep the order they were written in
// ("z" before "a").
TEST_F(UserDefaultsTest, EveryKindReadsBackFromASecondInstanceAfterEachWrite) {
    kit::Json dictionary = {{"sn", "A1"}, {"nested", {{"z", 1}, {"a", {true, "x"}}}}};
    {
        kit::UserDefaults defaults(file);
        defaults.set("text", "朗禾");
        defaults.set("flag", true);
        defaults.set("count", 3);
        defaults.set("ratio", 0.5);
        defaults.set("record", dictionary);
        defaults.set("list", kit::Json::array({"a", 2}));
        defaults.set("gone", "soon");
        defaults.remove("gone");
    }
    kit::UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.value("text"), "朗禾");
    EXPECT_TRUE(reloaded.value("flag").is_boolean());
    EXPECT_EQ(reloaded.value("flag"), true);
    EXPECT_TRUE(reloaded.value("count").is_number_integer());
    EXPECT_EQ(reloaded.value("count"), 3);
    EXPECT_EQ(reloaded.value("ratio"), 0.5);
    EXPECT_EQ(reloaded.value("record").dump(), dictionary.dump()) << "entries keep their order";
    EXPECT_EQ(reloaded.value("list"), kit::Json::array({"a", 2}));
    EXPECT_FALSE(reloaded.contains("gone"));
    EXPECT_TRUE(reloaded.value("gone").is_null());
}

// A null value must remove the key both in memory and in the file that the next instance reads.
TEST_F(UserDefaultsTest, NullValueRemovesTheKeyFromTheFile) {
    kit::UserDefaults defaults(file);
    defaults.set("user", {{"userid", "7"}});
    defaults.set("user", nullptr);
    EXPECT_FALSE(defaults.contains("user"));
    EXPECT_FALSE(kit::UserDefaults(file).contains("user"));
}

TEST_F(UserDefaultsTest, IntegerAndBooleanReadingsFollowThePhoneStore) {
    struct Case {
        kit::Json stored;
        long long integer;
        bool boolean;
    };
    // A string yields the integer of its leading digits after whitespace (" 12abc" gives 12, "abc"
    // gives 0), while "YES" and "true" read true yet give integer 0. Doubles truncate (2.9 gives
    // 2), and objects and arrays read as 0 and false.
    const Case cases[] = {
        {nullptr, 0, false},
        {"3", 3, true},
        {" 12abc", 12, true},
        {"-4", -4, true},
        {"abc", 0, false},
        {"", 0, false},
        {"YES", 0, true},
        {"NO", 0, false},
        {"true", 0, true},
        {"007", 7, true},
        {"0", 0, false},
        {true, 1, true},
        {false, 0, false},
        {2, 2, true},
        {2.9, 2, true},
        {0.0, 0, false},
        {kit::Json::object(), 0, false},
        {kit::Json::array({1}), 0, false},
    };
    kit::UserDefaults defaults(file);
    for (const Case& c : cases) {
        defaults.set("key", c.stored);
        EXPECT_EQ(defaults.integerValue("key"), c.integer) << c.stored.dump();
        EXPECT_EQ(defaults.boolValue("key"), c.boolean) << c.stored.dump();
    }
}

TEST_F(UserDefaultsTest, DamagedFileIsMovedAsideNotOverwritten) {
    struct Case {
        std::string contents;
    };
    // Too deep to walk safely, as a damaged or hostile file may be.
    const std::string deep = "{\"user\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    // Each case is damaged in a different way: a truncated object, a top-level array, an empty
    // file, and nesting too deep to walk.
    const Case cases[] = {{"{\"user\": {\"userid\": "}, {"[1, 2]"}, {""}, {deep}};
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::filesystem::path secondAside = file;
    secondAside += ".damaged.1";
    for (const Case& c : cases) {
        std::filesystem::remove(aside);
        std::filesystem::remove(secondAside);
        // An earlier damaged file already sits at ".damaged", so the store must choose
        // ".damaged.1" and leave the earlier one untouched.
        writeFile(aside, "an earlier damaged file");
        writeFile(file, c.contents);

        support::captureStderr();
        kit::UserDefaults defaults(file);
        std::string log = support::capturedStderr();

        // A damaged file loads as an empty store, and the log must name both the file and where it
        // went.
        EXPECT_TRUE(defaults.all().empty()) << c.contents.substr(0, 20);
        EXPECT_EQ(support::fileContents(secondAside), c.contents);
        EXPECT_EQ(support::fileContents(aside), "an earlier damaged file");
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find(secondAside.string()), std::string::npos) << log;
        // After the move the store writes a fresh file that the next instance reads.
        defaults.set("everLaunched", true);
        EXPECT_EQ(kit::UserDefaults(file).value("everLaunched"), true);
    }
}

// The notice goes through the log: among lines held on this thread it keeps its place.
TEST_F(UserDefaultsTest, TheDamagedFileNoticeKeepsItsPlaceAmongHeldLogLines) {
    writeFile(file, "{\"user\": ");
    support::captureStderr();
    {
        // The batch holds log lines on this thread, so the notice must appear after "before" and
        // before "after" once the lines are flushed.
        kit::LogBatch batch;
        kit::log("before");
        kit::UserDefaults defaults(file);
        kit::log("after");
    }
    const std::string log = support::capturedStderr();
    const auto notice = log.find("moved aside");
    ASSERT_NE(notice, std::string::npos) << log;
    EXPECT_LT(log.find("before"), notice) << log;
    EXPECT_LT(notice, log.find("after")) << log;
}

TEST_F(UserDefaultsTest, SomethingElseThanAFileIsMovedAsideLikeADamagedFile) {
    // A named pipe and a folder each stand where the file should be. Neither is a regular file, so
    // the store must move them aside and not open them.
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
        [&] { std::filesystem::create_directories(file / "inside"); },
    };
    std::filesystem::path aside = file;
    aside += ".damaged";
    for (const auto& make : makers) {
        std::filesystem::create_directories(file.parent_path());
        make();
        support::captureStderr();
        kit::UserDefaults defaults(file);
        const std::string log = support::capturedStderr();
        EXPECT_TRUE(defaults.all().empty());
        EXPECT_NE(log.find("is not a regular file"), std::string::npos) << log;
        // Finding no regular file at the aside path shows that the pipe or folder itself was
        // renamed there.
        EXPECT_FALSE(std::filesystem::is_regular_file(aside)) << "what stood there was moved aside";
        defaults.set("everLaunched", true);
        EXPECT_EQ(kit::UserDefaults(file).value("everLaunched"), true);
        // Removes the whole Preferences folder so that the next maker starts from nothing.
        std::filesystem::remove_all(file.parent_path());
    }
}

// With all permissions removed, opening must fail without the file being treated as damaged.
TEST_F(UserDefaultsTest, AnUnreadableFileIsReportedAndLeftInPlace) {
    writeFile(file, R"({"user": {"userid": "7"}})");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // In a child that is not root (root reads every file): 3 when the store reported the refusal.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0)
                std::_Exit(2);
            try {
                // The child reports by exit code: 3 when the constructor throws runtime_error
                // mentioning "Permission denied", 4 for any other message, 1 when nothing is
                // thrown, and 2 when root cannot drop to uid 65534.
                kit::UserDefaults defaults(file);
            } catch (const std::runtime_error& error) {
                std::_Exit(std::string(error.what()).find("Permission denied") != std::string::npos ? 3 : 4);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(3), "");
    // Restores read permission only to check that the contents stayed unchanged and that nothing
    // was moved aside.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(support::fileContents(file), R"({"user": {"userid": "7"}})");
    std::filesystem::path aside = file;
    aside += ".damaged";
    EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST_F(UserDefaultsTest, TheFileIsWrittenCompactly) {
    kit::UserDefaults defaults(file);
    defaults.set("user", kit::Json{{"userid", "7"}, {"list", {{{"a", 1}}}}});
    // No whitespace between tokens, and keys keep their insertion order.
    EXPECT_EQ(support::fileContents(file), R"({"user":{"userid":"7","list":[{"a":1}]}})");
}

TEST_F(UserDefaultsTest, FailedWriteIsLoggedAndTheValueStaysReadable) {
    kit::UserDefaults defaults(file);
    defaults.set("kept", "on disk");
    // The folder turns into a plain file: no temporary file can be made there.
    std::filesystem::remove_all(file.parent_path());
    // A plain file now stands where the folder was, so the write fails.
    writeFile(file.parent_path(), "");

    support::captureStderr();
    defaults.set("watchCount", "2");
    std::string log = support::capturedStderr();

    // The failed write still updates the in-memory value, and the log names the folder that could
    // not be written.
    EXPECT_EQ(defaults.integerValue("watchCount"), 2);
    EXPECT_NE(log.find("not saved"), std::string::npos) << log;
    EXPECT_NE(log.find(file.parent_path().string()), std::string::npos) << log;
}

TEST_F(UserDefaultsTest, ValueThatCannotBeWrittenLeavesTheStoreAsItWas) {
    kit::UserDefaults defaults(file);
    defaults.set("nickname", "old");
    // Invalid UTF-8 makes JSON serialisation throw type_error. The old value must survive both in
    // memory and on disk.
    EXPECT_THROW(defaults.set("nickname", std::string("\xff\xfe")), kit::Json::type_error);
    EXPECT_EQ(defaults.value("nickname"), "old");
    EXPECT_EQ(kit::UserDefaults(file).value("nickname"), "old");
}

// Written, such a file was set aside unread by the next launch, and every record with it.
TEST_F(UserDefaultsTest, AChangeThatWouldMakeTheFileLongerThanItsLoadReadsIsRefused) {
    kit::UserDefaults defaults(file);
    defaults.set("user", kit::Json{{"userid", "7"}});
    support::captureStderr();
    // The value alone is kMaxFileBytes long, so with its key and quotes the file would exceed the
    // limit.
    defaults.set("nickname", std::string(kit::UserDefaults::kMaxFileBytes, 'x'));
    const std::string log = support::capturedStderr();
    EXPECT_NE(log.find("was not saved"), std::string::npos) << log;
    EXPECT_FALSE(defaults.contains("nickname"));

    // A later write must persist the refused key's absence, not a stale copy of it.
    defaults.set("watchCount", "1");
    const kit::UserDefaults relaunched(file);
    EXPECT_EQ(relaunched.all(), (kit::Json{{"user", {{"userid", "7"}}}, {"watchCount", "1"}}));
}

TEST_F(UserDefaultsTest, ChangesAreMadeInOrderWithOneWriteAsIfEachWereMadeAlone) {
    using Step = std::pair<std::string, kit::Json>; // a null value removes
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* after;
        int writes;
    };
    // A key removed and then stored again moves to the end. A key stored twice keeps the place of
    // its first store with the last value. A batch that changes nothing makes no write.
    const Case cases[] = {
        {"stores and removals", {{"b", nullptr}, {"d", 4}, {"a", 9}}, R"({"a":9,"c":3,"d":4})", 1},
        {"removed, then stored again at the end", {{"a", nullptr}, {"a", 5}}, R"({"b":2,"c":3,"a":5})", 1},
        {"stored twice: the last value in the first place",
         {{"n", 1}, {"m", 2}, {"n", 3}},
         R"({"a":1,"b":2,"c":3,"n":3,"m":2})",
         1},
        {"stored, then removed", {{"x", 1}, {"x", nullptr}}, R"({"a":1,"b":2,"c":3})", 1},
        {"every key removed", {{"c", nullptr}, {"a", nullptr}, {"b", nullptr}}, "{}", 1},
        {"only absent keys removed", {{"x", nullptr}, {"y", nullptr}}, R"({"a":1,"b":2,"c":3})", 0},
        {"nothing", {}, R"({"a":1,"b":2,"c":3})", 0},
    };
    for (const Case& c : cases) {
        // A separate home for each case keeps the two files of one case apart from the next
        // case's.
        support::TemporaryHome caseHome;
        const std::filesystem::path batched = caseHome.path() / "batched.json";
        const std::filesystem::path oneByOne = caseHome.path() / "one-by-one.json";
        kit::UserDefaults defaults(batched);
        kit::UserDefaults reference(oneByOne);
        for (kit::UserDefaults* store : {&defaults, &reference})
            store->apply(kit::UserDefaultsChanges().set("a", 1).set("b", 2).set("c", 3));
        // The counter starts after seeding, so only the write made by apply is counted.
        support::FileWriteCounter counter(batched);

        kit::UserDefaultsChanges changes;
        for (const auto& [key, value] : c.steps) {
            changes.set(key, value);
            reference.set(key, value);
        }
        defaults.apply(changes);

        EXPECT_EQ(counter.writes(), c.writes) << c.name;
        EXPECT_EQ(defaults.all().dump(), c.after) << c.name;
        EXPECT_EQ(support::fileContents(batched), c.after) << c.name;
        // The one-by-one reference must end with the same contents and order as the batch.
        EXPECT_EQ(defaults.all().dump(), reference.all().dump()) << c.name;
    }
}

// The next launch reads all of the changes or none of them.
TEST_F(UserDefaultsTest, ChangesTooLongForTheFileAreRefusedWhole) {
    kit::UserDefaults defaults(file);
    defaults.set("user", kit::Json{{"userid", "7"}});
    kit::UserDefaultsChanges changes;
    changes.remove("user");
    // Nine strings of 1 MiB each; together they exceed what the store accepts.
    for (int i = 0; i < 9; ++i)
        changes.set("record" + std::to_string(i), std::string(1 << 20, 'x'));

    support::captureStderr();
    defaults.apply(changes);
    const std::string log = support::capturedStderr();

    EXPECT_NE(log.find("was not saved"), std::string::npos) << log;
    // The removal of "user" in the same batch is refused too, so the store keeps its old contents
    // whole.
    EXPECT_EQ(defaults.all(), (kit::Json{{"user", {{"userid", "7"}}}}));
    EXPECT_EQ(kit::UserDefaults(file).all(), defaults.all());
}

class RuntimeStoresTest : public support::ManualRuntimeTest {};

// The runtime's stores create no file in the home until their first write, then use fixed paths
// under Library.
TEST_F(RuntimeStoresTest, StoresLiveUnderTheHomeLibraryAndAreMadeAtTheFirstWrite) {
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
    runtime.userDefaults().set("VersionInfo", "2.0");
    runtime.credentials().set("password", "pw");
    EXPECT_EQ(runtime.userDefaults().path(), home.path() / "Library" / "Preferences" / "user-defaults.json");
    EXPECT_EQ(runtime.credentials().path(), home.path() / "Library" / "Keychain" / "credentials.json");
    EXPECT_TRUE(std::filesystem::exists(runtime.userDefaults().path()));
    EXPECT_TRUE(std::filesystem::exists(runtime.credentials().path()));
}

} // namespace
