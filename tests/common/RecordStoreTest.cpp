#include "common/RecordStore.h"

#include "common/FuncPublic.h"
#include "kit/Image.h"
#include "platform/WebImageCache.h"
#include "support/ApiServerTest.h"
#include "support/CapturedStderr.h"
#include "support/FileContents.h"
#include "support/FileWriteCounter.h"
#include "support/ManualRuntime.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

kit::Json watch(const std::string& sn) {
    return {{"sn", sn}, {"watchid", "w" + sn}, {"badynick", "baby " + sn}, {"badyicon", sn + ".png"}};
}

kit::Json reply(kit::Json watches) {
    return {{"success", true},
            {"obj", {{"user", {{"userid", "7"}, {"mobilenumber", "13800000000"}}}, {"userWatchs", watches}}}};
}

class RecordStoreTest : public support::ManualRuntimeTest {
protected:
    RecordStoreTest() {
        for (const char* name : {"SetService", "GotoRoot", "CancelService"})
            m_tokens.push_back(runtime.notificationCenter().addObserver(
                name, [this](const kit::Notification& n) { posted.push_back(n.name); }));
    }

    kit::Json stored(const std::string& key) { return FuncPublic::GetDefaultInfo(key); }

    std::vector<std::string> posted;

private:
    std::vector<kit::ObserverToken> m_tokens;
};

TEST_F(RecordStoreTest, StoresUserPasswordCurrentWatchCopiesAndCountBeforePostingSetService) {
    kit::Json countWhenPosted;
    auto token = runtime.notificationCenter().addObserver(
        "SetService", [&](const kit::Notification&) { countWhenPosted = stored("watchCount"); });

    EXPECT_TRUE(RecordStore::storeSignInReply(reply({watch("A"), watch("B")}), "typed pw"));

    EXPECT_EQ(stored("user"), (kit::Json{{"userid", "7"}, {"mobilenumber", "13800000000"}}));
    EXPECT_EQ(stored("password"), "typed pw");
    EXPECT_EQ(stored("userWatchs0"), watch("A"));
    EXPECT_EQ(stored("copy_userWatchs0"), watch("A"));
    EXPECT_EQ(stored("copy_userWatchs1"), watch("B"));
    EXPECT_EQ(stored("watchCount"), "2");
    EXPECT_EQ(posted, std::vector<std::string>{"SetService"});
    EXPECT_EQ(countWhenPosted, "2");
}

TEST_F(RecordStoreTest, WithoutATypedPasswordTheStoredOneStays) {
    FuncPublic::SaveDefaultInfo("earlier", "password");
    RecordStore::storeSignInReply(reply({watch("A")}));
    EXPECT_EQ(stored("password"), "earlier");
}

TEST_F(RecordStoreTest, NoListedWatchKeepsEarlierRecordsAndStillPostsSetService) {
    struct Case {
        const char* name;
        kit::Json reply;
    };
    kit::Json missing = reply(nullptr);
    missing["obj"].erase("userWatchs");
    const Case cases[] = {
        {"empty list", reply(kit::Json::array())}, {"null list", reply(nullptr)}, {"missing list", missing}};
    for (const Case& c : cases) {
        RecordStore::storeSignInReply(reply({watch("A"), watch("B"), watch("C")}));
        posted.clear();

        EXPECT_TRUE(RecordStore::storeSignInReply(c.reply)) << c.name;

        EXPECT_EQ(stored("watchCount"), "0") << c.name;
        EXPECT_EQ(stored("userWatchs0"), watch("A")) << c.name;
        EXPECT_EQ(stored("copy_userWatchs2"), watch("C")) << c.name;
        EXPECT_EQ(posted, std::vector<std::string>{"SetService"}) << c.name;
    }
}

TEST_F(RecordStoreTest, TwoWatchesAfterThreeLeaveTheThirdCopyAndMakeTheFirstCurrent) {
    RecordStore::storeSignInReply(reply({watch("A"), watch("B"), watch("C")}));
    FuncPublic::SaveDefaultInfo(stored("copy_userWatchs2"), "userWatchs0"); // chosen in the watch chooser

    RecordStore::storeSignInReply(reply({watch("D"), watch("E")}));

    EXPECT_EQ(stored("userWatchs0"), watch("D"));
    EXPECT_EQ(stored("copy_userWatchs0"), watch("D"));
    EXPECT_EQ(stored("copy_userWatchs1"), watch("E"));
    EXPECT_EQ(stored("copy_userWatchs2"), watch("C"));
    EXPECT_EQ(runtime.userDefaults().integerValue("watchCount"), 2);
}

TEST_F(RecordStoreTest, ReplyEntriesAreFlattenedToText) {
    kit::Json item = {{"sn", "A"}, {"usertype", 1}, {"badyicon", nullptr}, {"friends", {1, 2}}};
    RecordStore::storeSignInReply(reply({item, 5}));
    EXPECT_EQ(stored("userWatchs0").dump(), R"({"sn":"A","usertype":"1","badyicon":"","friends":""})");
    EXPECT_EQ(stored("copy_userWatchs1"), kit::Json::object()) << "an item of the wrong kind";
    EXPECT_EQ(stored("watchCount"), "2");
}

TEST_F(RecordStoreTest, ReplyWithPartsOfTheWrongKindStoresNothing) {
    struct Case {
        const char* name;
        kit::Json reply;
    };
    auto withObj = [](kit::Json obj) { return kit::Json{{"success", true}, {"obj", obj}}; };
    const Case cases[] = {
        {"reply is a list", kit::Json::array({1})},
        {"no obj", kit::Json{{"success", true}}},
        {"obj is text", withObj("x")},
        {"obj is null", withObj(nullptr)},
        {"no user", withObj({{"userWatchs", {watch("A")}}})},
        {"user is a list", withObj({{"user", {1, 2}}, {"userWatchs", {watch("A")}}})},
        {"user is null", withObj({{"user", nullptr}})},
        {"userWatchs is a dictionary", withObj({{"user", {{"userid", "9"}}}, {"userWatchs", watch("A")}})},
        {"userWatchs is text", withObj({{"user", {{"userid", "9"}}}, {"userWatchs", "A"}})},
    };
    RecordStore::storeSignInReply(reply({watch("B")}), "kept");
    posted.clear();
    const kit::Json before = runtime.userDefaults().all();

    for (const Case& c : cases) {
        support::captureStderr();
        EXPECT_FALSE(RecordStore::storeSignInReply(c.reply, "new password")) << c.name;
        support::capturedStderr();
        EXPECT_EQ(runtime.userDefaults().all(), before) << c.name;
        EXPECT_EQ(stored("password"), "kept") << c.name;
    }
    EXPECT_TRUE(posted.empty());
}

TEST_F(RecordStoreTest, SignOutRemovesTheRecordsInOrderAndKeepsTheFlags) {
    FuncPublic::SaveDefaultInfo(true, "everLaunched");
    FuncPublic::SaveDefaultInfo("Yes", "FlagRecordtwo");
    FuncPublic::SaveDefaultInfo("set0", "FirstBOOL");
    RecordStore::storeSignInReply(reply({watch("A"), watch("B"), watch("C")}));
    RecordStore::storeSignInReply(reply({watch("D"), watch("E")}), "pw");
    FuncPublic::SaveDefaultInfo("kept", "copy_userWatchsNote");
    posted.clear();

    RecordStore::signOut();

    const kit::UserDefaults onDisk(runtime.userDefaults().path());
    for (const char* key :
         {"user", "userWatchs0", "watchCount", "copy_userWatchs0", "copy_userWatchs1", "copy_userWatchs2"})
        EXPECT_FALSE(onDisk.contains(key)) << key << " (copies beyond the count go too)";
    EXPECT_EQ(onDisk.value("copy_userWatchsNote"), "kept") << "only digits after the prefix name a copy";
    EXPECT_TRUE(stored("password").is_null());
    EXPECT_EQ(onDisk.value("everLaunched"), true);
    EXPECT_EQ(onDisk.value("FlagRecordtwo"), "Yes");
    EXPECT_EQ(onDisk.value("FirstBOOL"), "set0");
    EXPECT_EQ(posted, (std::vector<std::string>{"GotoRoot", "CancelService"}));
}

// A write per watch rewrote the whole file each time: signing out of thousands of watches froze the
// screen for minutes, and a sign-out cut short left part of the list.
TEST_F(RecordStoreTest, SigningInAndOutAreOneWriteOfThePreferencesEachHoweverManyWatches) {
    std::string storedAtGotoRoot;
    kit::Json passwordAtGotoRoot;
    auto token = runtime.notificationCenter().addObserver("GotoRoot", [&](const kit::Notification&) {
        storedAtGotoRoot = runtime.userDefaults().all().dump();
        passwordAtGotoRoot = stored("password");
    });
    const std::size_t counts[] = {0, 1, 3, 1000};
    for (const std::size_t count : counts) {
        SCOPED_TRACE(std::to_string(count) + " watches");
        kit::Json watches = kit::Json::array();
        for (std::size_t i = 0; i < count; ++i)
            watches.push_back(watch(std::to_string(i)));
        FuncPublic::SaveDefaultInfo(true, "everLaunched");
        support::FileWriteCounter preferences(runtime.userDefaults().path());

        RecordStore::storeSignInReply(reply(watches), "pw");
        EXPECT_EQ(preferences.writes(), 1);
        FuncPublic::SaveDefaultInfo("Yes", "FlagRecordtwo");
        EXPECT_EQ(preferences.writes(), 2);

        RecordStore::signOut();
        EXPECT_EQ(preferences.writes(), 3);
        // What stays keeps its order.
        const std::string left = R"({"everLaunched":true,"FlagRecordtwo":"Yes"})";
        EXPECT_EQ(support::fileContents(runtime.userDefaults().path()), left);
        EXPECT_EQ(storedAtGotoRoot, left) << "every removal is made before GotoRoot is posted";
        EXPECT_TRUE(passwordAtGotoRoot.is_null());

        RecordStore::signOut();
        EXPECT_EQ(preferences.writes(), 3) << "signed out: nothing left to write";
    }
}

TEST_F(RecordStoreTest, StoredWatchesAreTheCopiesUpToTheCount) {
    EXPECT_TRUE(RecordStore::storedWatches().empty());
    RecordStore::storeSignInReply(reply({watch("A"), watch("B"), watch("C")}));
    EXPECT_EQ(RecordStore::storedWatches(), (std::vector<kit::Json>{watch("A"), watch("B"), watch("C")}));

    FuncPublic::SaveDefaultInfo("2", "watchCount");
    FuncPublic::SaveDefaultInfo(nullptr, "copy_userWatchs0");
    EXPECT_EQ(RecordStore::storedWatches(), (std::vector<kit::Json>{nullptr, watch("B")}))
        << "beyond the count: not read; a missing copy: null";
}

TEST_F(RecordStoreTest, AHugeStoredCountReadsOnlyTheRecordsThatCanExist) {
    RecordStore::storeSignInReply(reply({watch("A"), watch("B")}));
    const kit::Json counts[] = {1e300, kit::Json(9223372036854775808ull), "9223372036854775807"};
    for (const kit::Json& count : counts) {
        FuncPublic::SaveDefaultInfo(count, "watchCount");
        const std::vector<kit::Json> watches = RecordStore::storedWatches();
        ASSERT_LE(watches.size(), runtime.userDefaults().all().size()) << count;
        EXPECT_EQ(watches[0], watch("A"));
        EXPECT_EQ(watches[1], watch("B"));
    }
    RecordStore::signOut();
    EXPECT_TRUE(stored("copy_userWatchs1").is_null());
}

TEST_F(RecordStoreTest, ManyWatchesAreStoredInOneWriteOfTheStore) {
    kit::Json watches = kit::Json::array();
    for (int i = 0; i < 8000; ++i)
        watches.push_back(watch(std::to_string(i)));
    const auto start = std::chrono::steady_clock::now();
    RecordStore::storeSignInReply(reply(watches));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A durable write per watch takes half a minute here.
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    const kit::UserDefaults onDisk(runtime.userDefaults().path());
    EXPECT_EQ(onDisk.value("copy_userWatchs7999"), watch("7999"));
    EXPECT_EQ(onDisk.value("watchCount"), "8000");
}

TEST_F(RecordStoreTest, ManyStoredWatchesAreReadInOnePassOverTheStore) {
    std::vector<kit::Json> watches;
    for (int i = 0; i < 65536; ++i)
        watches.push_back(watch(std::to_string(i)));
    RecordStore::storeWatchList(watches);
    // Keys that only look like copies are no copies.
    FuncPublic::SaveDefaultInfo(watch("x"), "copy_userWatchs01");
    const auto start = std::chrono::steady_clock::now();
    const std::vector<kit::Json> read = RecordStore::storedWatches();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A look-up per watch scans the ordered store up to its key each time: quadratic in the watches.
    EXPECT_LT(elapsed, std::chrono::seconds(1));
    EXPECT_EQ(read, watches);
}

TEST_F(RecordStoreTest, SecretsTheServerEchoesInARecordAreNotStored) {
    kit::Json signIn = reply({{{"sn", "A"}, {"iCode", "4711"}}});
    signIn["obj"]["user"]["Password"] = "hunter2";
    signIn["obj"]["user"]["password"] = "hunter2";
    RecordStore::storeSignInReply(signIn, "typed pw");
    EXPECT_EQ(stored("user"), (kit::Json{{"userid", "7"}, {"mobilenumber", "13800000000"}}));
    EXPECT_EQ(stored("userWatchs0"), (kit::Json{{"sn", "A"}}));
    EXPECT_EQ(support::fileContents(runtime.userDefaults().path()).find("hunter2"), std::string::npos);
    EXPECT_EQ(support::fileContents(runtime.userDefaults().path()).find("4711"), std::string::npos);
    EXPECT_EQ(stored("password"), "typed pw");
}

TEST_F(RecordStoreTest, SignOutWithoutAWatchStillRemovesTheUser) {
    FuncPublic::SaveDictionary({{"userid", "7"}}, "user");
    RecordStore::signOut();
    EXPECT_TRUE(stored("user").is_null());
    EXPECT_EQ(posted, (std::vector<std::string>{"GotoRoot", "CancelService"}));
}

class SignOutHeadImageTest : public support::ApiServerTest {
protected:
    // Loads the address through the web-image cache and waits for the image.
    void load(const std::string& url) {
        bool delivered = false;
        platform::WebImageCache::shared().load(url, &delivered,
                                               [&](const kit::ImagePtr&) { delivered = true; });
        ASSERT_TRUE(waitUntil([&] { return delivered; }));
    }
};

TEST_F(SignOutHeadImageTest, SignOutRemovesTheCurrentWatchsHeadImageFromTheCache) {
    support::ScriptedReply png;
    const auto bytes = kit::Image::filled(kit::Color{1, 0, 0, 1}, kit::Size{4, 4})->encodePng();
    png.body.assign(bytes.begin(), bytes.end());
    png.contentType = "image/png";
    server.reply("/vlo2/upload/D.png", png);
    RecordStore::storeSignInReply(reply({watch("D")}));
    FuncPublic::ChangeLoaclDic("userWatchs0", "badyicon", "upload/D.png");
    const std::string url = FuncPublic::GetNewPhotoUrl("upload/D.png");

    load(url);
    load(url);
    ASSERT_EQ(server.requestsFor("/vlo2/upload/D.png").size(), 1u) << "the second load came from the cache";
    RecordStore::signOut();
    load(url);
    EXPECT_EQ(server.requestsFor("/vlo2/upload/D.png").size(), 2u) << "signing out left the image cached";
}

} // namespace
