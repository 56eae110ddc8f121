/*
 * Starts the app delegate against a scripted API server. It checks what start-up stores, which
 * silent sign-in it sends, how it takes the reply, and how push, notification and lifecycle events
 * reach the push client, the badge and the stored flags. launch installs a fresh delegate and runs
 * pending work, so tests assert after start-up has settled. storeUser seeds a user, a current
 * watch and a one-entry watch list, plus a password when sign-in is expected. The push client's
 * log of tags calls marks progress: start-up makes one call, and a handled sign-in reply makes a
 * second.
 */
#include "common/AppDelegate.h"

#include "common/FuncPublic.h"
#include "common/PushPayload.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/HttpClient.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "platform/AlertPresenter.h"
#include "platform/LocationService.h"
#include "platform/MapKit.h"
#include "platform/PushClient.h"
#include "platform/ShareService.h"
#include "support/ApiServerTest.h"
#include "support/CapturedStderr.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::PushClient;

// Two watches share serial SN1, so the reply counts 2 watches yet yields one tag.
const char* kTwoWatchesOneSerial = R"({"success": true, "obj": {
    "user": {"userid": 7, "mobilenumber": "13800000000", "nickname": "妈妈"},
    "userWatchs": [{"sn": "SN1", "watchid": 1, "badynick": "小明"},
                   {"sn": "SN1", "watchid": 2, "badynick": "小红"}]}})";

class AppDelegateTest : public support::ApiServerTest {
protected:
    // Launches a fresh delegate, as the framework does at process start.
    std::shared_ptr<AppDelegate> launch() {
        auto delegate = std::make_shared<AppDelegate>();
        kit::Application::shared().setDelegate(delegate);
        EXPECT_TRUE(kit::Application::shared().launch());
        runPending();
        return delegate;
    }
    void storeUser(bool withPassword) {
        FuncPublic::SaveDictionary(kit::Json{{"userid", "7"}, {"mobilenumber", "13800000000"}},
                                   StoreKey::kUser);
        FuncPublic::SaveDictionary(kit::Json{{"sn", "OLD"}, {"badynick", "旧"}}, StoreKey::kCurrentWatch);
        // Tags are drawn from the copyUserWatchs entries up to the stored watch count, here 1.
        FuncPublic::SaveDictionary(kit::Json{{"sn", "OLD"}, {"badynick", "旧"}}, StoreKey::copyUserWatchs(0));
        FuncPublic::SaveDefaultInfo("1", StoreKey::kWatchCount);
        if (withPassword)
            FuncPublic::SaveDefaultInfo("a&b=c+d%e f中", StoreKey::kPassword);
    }
    // Runs the loop until the sign-in reply has been handled (the push client saw a second tags call).
    void waitForSignInReply() {
        ASSERT_TRUE(waitUntil([] { return PushClient::shared().tagsAliasCalls().size() >= 2; }));
    }
    PushClient& push() { return PushClient::shared(); }
    std::string stored(const std::string& key) { return FuncPublic::GetDefaultInfo(key).dump(); }
};

TEST_F(AppDelegateTest, FirstLaunchSetsTheSlotsOnceAndEveryLaunchTheVersion) {
    launch();
    EXPECT_EQ(FuncPublic::GetDefaultInfo("everLaunched"), kit::Json(true));
    for (const char* slot : {"FirstBOOL", "SecondBOOL", "ThirdBOOL"})
        EXPECT_EQ(FuncPublic::GetDefaultInfo(slot), "set0") << slot;
    EXPECT_EQ(FuncPublic::GetDefaultInfo("VersionInfo"), "2.0");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FlagRecordthree"), "NO");
}

TEST_F(AppDelegateTest, StartUpClearsTheServiceChatMarkLeftByAnEndedApplication) {
    // An application ended with the service chat open left "Yes": no chat is open at start-up.
    const struct {
        kit::Json stored;
        kit::Json expected;
    } cases[] = {{"Yes", "NO"}, {"NO", "NO"}, {nullptr, nullptr}};
    for (const auto& [stored, expected] : cases) {
        FuncPublic::SaveDefaultInfo(stored, "FlagRecordtwo");
        launch();
        EXPECT_EQ(FuncPublic::GetDefaultInfo("FlagRecordtwo"), expected) << stored.dump();
        // Ends each launch so the next case starts a fresh application.
        kit::Application::shared().terminate();
    }
}

TEST(AppDelegateRelaunchTest, SecondLaunchKeepsWhatWasStoredSince) {
    support::TemporaryHome home;
    {
        kit::Runtime runtime({home.path(), true});
        runtime.install(std::make_shared<AppSettings>());
        kit::Application::shared().setDelegate(std::make_shared<AppDelegate>());
        kit::Application::shared().launch();
        FuncPublic::SaveDefaultInfo("07:30", "FirstBOOL");
        FuncPublic::SaveDefaultInfo("1.0", "VersionInfo");
    }
    kit::Runtime runtime({home.path(), true});
    runtime.install(std::make_shared<AppSettings>());
    kit::Application::shared().setDelegate(std::make_shared<AppDelegate>());
    kit::Application::shared().launch();
    // A stored slot survives and an unset one still gets set0. The version is rewritten with the
    // current one.
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FirstBOOL"), "07:30");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("SecondBOOL"), "set0");
    EXPECT_EQ(FuncPublic::GetDefaultInfo("VersionInfo"), "2.0");
}

TEST_F(AppDelegateTest, WithoutAUserNothingIsSentAndTagsAndAliasAreLeftAlone) {
    auto delegate = launch();
    EXPECT_EQ(server.requestCount(), 0u);
    // Without a stored user, userApi stays null.
    EXPECT_EQ(delegate->userApi, nullptr);
    ASSERT_EQ(push().tagsAliasCalls().size(), 1u);
    // Start-up still makes one tags call, giving neither tags nor alias, which leaves both as they
    // were.
    EXPECT_FALSE(push().tagsAliasCalls()[0].tags.has_value());
    EXPECT_FALSE(push().tagsAliasCalls()[0].alias.has_value());
    // The home screen is the root of the one navigation stack in the key window.
    auto window = kit::Application::shared().keyWindow();
    ASSERT_TRUE(window);
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(window->rootViewController());
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->topViewController(), delegate->root);
    EXPECT_EQ(push().registeredTypes(), 7);
    EXPECT_TRUE(push().isSetUp());
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);
}

TEST_F(AppDelegateTest, UserWithoutPasswordRegistersStoredTagsButDoesNotSignIn) {
    storeUser(false);
    auto delegate = launch();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_NE(delegate->userApi, nullptr);
    ASSERT_EQ(push().tagsAliasCalls().size(), 1u);
    // Tags come from the stored watch list and the alias from the stored number. Without a
    // password, no request is sent.
    EXPECT_EQ(push().currentTags(), (std::set<std::string>{"OLD"}));
    EXPECT_EQ(push().currentAlias(), "13800000000");
}

TEST_F(AppDelegateTest, SilentSignInSendsOneEscapedGetAndStoresTheReply) {
    storeUser(true);
    server.reply("UserAction_userLoginFor2.action", support::ScriptedReply::json(kTwoWatchesOneSerial));
    launch();
    waitForSignInReply();

    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/vlo2/UserAction_userLoginFor2.action");
    // Parameters come in alphabetical order, and each reserved byte is percent-escaped, with a
    // space as %20 rather than '+'.
    EXPECT_EQ(request.rawQuery, "Password=a%26b%3Dc%2Bd%25e%20f%E4%B8%AD&mobilenumber=13800000000");
    // Decoding the query restores the password exactly.
    EXPECT_EQ(request.queryMap().at("Password"), "a&b=c+d%e f中");

    // The count is stored as a text.
    EXPECT_EQ(stored(StoreKey::kWatchCount), R"("2")");
    // The first listed watch becomes the current one.
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch)["badynick"], "小明");
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kUser)["userid"], "7");
    // The password is kept as it was; two watches with one serial make one tag.
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kPassword), "a&b=c+d%e f中");
    // The password is not rewritten from the reply.
    EXPECT_EQ(push().currentTags(), (std::set<std::string>{"SN1"}));
}

// A silent sign-in that gets no reply changes nothing: no record, no tags call, nothing shown.
class SilentSignInWithoutReplyTest : public AppDelegateTest {
protected:
    // settle runs while the request fails or hangs. The whole user-defaults dump, the tags call
    // count, the password and the alerts must all match their state right after launch.
    void expectNothingChangesUntil(const std::function<void()>& settle) {
        storeUser(true);
        launch();
        const kit::Json before = runtime.userDefaults().all();
        const std::size_t tagCalls = push().tagsAliasCalls().size();
        settle();
        runPending();
        EXPECT_EQ(runtime.userDefaults().all(), before);
        EXPECT_EQ(push().tagsAliasCalls().size(), tagCalls);
        EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kPassword), "a&b=c+d%e f中");
        EXPECT_TRUE(platform::AlertPresenter::shared().visible().empty());
    }
};

TEST_F(SilentSignInWithoutReplyTest, ARefusedConnectionChangesNothing) {
    // A base on a port that refuses connections makes the sign-in fail at once.
    runtime.singleton<AppSettings>().apiBaseUrl = "http://127.0.0.1:1/vlo2/";
    expectNothingChangesUntil(
        [&] { ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() == 0; })); });
}

TEST_F(SilentSignInWithoutReplyTest, SixtySecondsOfSilenceChangeNothing) {
    server.reply("UserAction_userLoginFor2.action", support::ScriptedReply::silence());
    expectNothingChangesUntil([&] {
        ASSERT_TRUE(server.waitForRequests(1));
        // After 60 silent seconds the test expects the request to be over, not still pending.
        advance(60);
        EXPECT_EQ(runtime.http().pendingCount(), 0u) << "the sign-in is still waiting";
    });
}

TEST_F(AppDelegateTest, SignInListingNoWatchesKeepsTheCurrentWatchAndRegistersNoTags) {
    storeUser(true);
    server.reply("UserAction_userLoginFor2.action",
                 support::ScriptedReply::json(
                     R"({"success": true, "obj": {"user": {"mobilenumber": "1"}, "userWatchs": []}})"));
    launch();
    waitForSignInReply();
    // An empty list stores count 0 but keeps the old current watch, and the tags end up empty.
    EXPECT_EQ(stored(StoreKey::kWatchCount), R"("0")");
    EXPECT_EQ(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch)["sn"], "OLD");
    EXPECT_TRUE(push().currentTags().empty());
}

// One failing sign-in: case name, HTTP status, body and content type.
struct FailedSignIn {
    const char* name;
    int status;
    const char* body;
    const char* contentType;
};

class AppDelegateFailedSignInTest : public AppDelegateTest,
                                    public ::testing::WithParamInterface<FailedSignIn> {};

TEST_P(AppDelegateFailedSignInTest, ChangesNothing) {
    storeUser(true);
    const auto& param = GetParam();
    support::ScriptedReply reply = support::ScriptedReply::json(param.body);
    reply.status = param.status;
    reply.contentType = param.contentType;
    server.reply("UserAction_userLoginFor2.action", reply);
    // Snapshot of the four records a taken reply would rewrite.
    auto records = [] {
        kit::Json values;
        for (const std::string key : {"user", "userWatchs0", "copy_userWatchs0", "watchCount"})
            values[key] = FuncPublic::GetDefaultInfo(key);
        return values;
    };
    const auto before = records();

    launch();
    // Waits for the one request to finish. The tags call count staying at 1 shows the reply was
    // never handled.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1 && runtime.http().pendingCount() == 0; }));
    EXPECT_EQ(records(), before);
    EXPECT_EQ(push().tagsAliasCalls().size(), 1u);
}

// Each body carries records that would change the store if it were taken.
INSTANTIATE_TEST_SUITE_P(
    Replies, AppDelegateFailedSignInTest,
    ::testing::Values(
        FailedSignIn{
            "Refused", 200,
            R"({"success": false, "msg": "密码错误", "obj": {"user": {}, "userWatchs": [{"sn": "NEW"}]}})",
            "application/json"},
        FailedSignIn{"NoVerdict", 200, R"({"obj": {"user": {}, "userWatchs": [{"sn": "NEW"}]}})",
                     "text/html"},
        FailedSignIn{"ServerError", 500,
                     R"({"success": true, "obj": {"user": {}, "userWatchs": [{"sn": "NEW"}]}})",
                     "application/json"},
        FailedSignIn{"HtmlPage", 200, "<html></html>", "text/html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDelegateTest, RemoteNotificationWithCompletionCompletesBeforeTheScreensReact) {
    launch();
    std::vector<std::string> order;
    auto token = runtime.notificationCenter().addObserver(
        PushPayload::kNotificationName, [&](const kit::Notification& n) {
            order.push_back("posted " + n.object["extras"]["type"].get<std::string>());
        });
    const kit::Json payload = {{"extras", {{"type", "13"}}}};
    kit::Application::shared().receiveRemoteNotification(payload, [&](kit::BackgroundFetchResult result) {
        order.push_back(result == kit::BackgroundFetchResult::NoData ? "completed no data"
                                                                     : "completed other");
    });
    // The completion runs with NoData before the notification is posted, so screens react after
    // the system already has its answer.
    EXPECT_EQ(order, (std::vector<std::string>{"completed no data", "posted 13"}));
    // The payload also reaches the push client.
    EXPECT_EQ(push().lastHandedOver(), payload);
}

TEST_F(AppDelegateTest, RemoteNotificationIsHandedToThePushClientBeforeItIsPosted) {
    launch();
    std::vector<std::optional<kit::Json>> handedOverWhenPosted;
    auto token = runtime.notificationCenter().addObserver(
        PushPayload::kNotificationName,
        [&](const kit::Notification&) { handedOverWhenPosted.push_back(push().lastHandedOver()); });
    // For each posting, the observer records what the push client held at that moment.
    for (const char* type : {"13", "14", "01"})
        push().deliverRemoteNotification({{"extras", {{"type", type}}}});
    ASSERT_EQ(handedOverWhenPosted.size(), 3u);
    // Each posting saw its own payload, so the hand-over comes before the post.
    EXPECT_EQ(handedOverWhenPosted[0], (kit::Json{{"extras", {{"type", "13"}}}}));
    EXPECT_EQ(handedOverWhenPosted[2], (kit::Json{{"extras", {{"type", "01"}}}}));
    EXPECT_EQ(push().lastHandedOver(), (kit::Json{{"extras", {{"type", "01"}}}}))
        << "only the latest is kept";
}

TEST_F(AppDelegateTest, GotoRootPostedAfterStartUpReturnsToTheHomeTab) {
    for (const char* tab : {"Location2VC", "SettingVC"})
        ScreenRegistry::shared().add(tab, [] { return std::make_shared<kit::ViewController>(); });
    auto delegate = launch();
    // As the home screen does on its first set-up.
    FuncPublic::InstanceVC("Location2VC", *delegate->root);
    FuncPublic::InstanceVC("SettingVC", *delegate->root);
    auto navigation = delegate->root->navigationController();
    ASSERT_TRUE(navigation);

    // Switches to another tab and then pushes a screen. GotoRoot must pop back to the home root
    // alone.
    FuncPublic::TransitionView(2);
    advance(1);
    FuncPublic::PushAnimation(*navigation->topViewController(), std::make_shared<kit::ViewController>());
    advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    runtime.notificationCenter().post("GotoRoot");
    advance(1);
    EXPECT_EQ(navigation->viewControllers(), std::vector<kit::ViewControllerPtr>{delegate->root});
}

TEST_F(AppDelegateTest, CustomMessageClearsTheBadgeAndLocalNotificationSetsItToOne) {
    launch();
    std::vector<kit::Json> posted;
    auto token = runtime.notificationCenter().addObserver(
        PushPayload::kNotificationName, [&](const kit::Notification& n) { posted.push_back(n.object); });
    auto& application = kit::Application::shared();

    // The badge starts at 5 so that clearing it shows.
    application.setApplicationIconBadgeNumber(5);
    const kit::Json message = {{"extras", {{"type", "14"}, {"message", "你好"}}}};
    push().deliverCustomMessage(message);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], message);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);

    // A local notification sets the badge to 1 and is not posted as a push payload.
    application.receiveLocalNotification({{"alertBody", "闹钟"}});
    EXPECT_EQ(application.applicationIconBadgeNumber(), 1);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(AppDelegateTest, ServiceNotificationsRegisterAndClearTagsAndAlias) {
    storeUser(false);
    launch();
    // A second watch added after launch: SetService reads the list up to the stored count of 2.
    FuncPublic::SaveDictionary(kit::Json{{"sn", "SN2"}}, StoreKey::copyUserWatchs(1));
    FuncPublic::SaveDefaultInfo("2", StoreKey::kWatchCount);
    runtime.notificationCenter().post("SetService");
    EXPECT_EQ(push().currentTags(), (std::set<std::string>{"OLD", "SN2"}));

    // CancelService sends empty tags and an empty alias, clearing both.
    runtime.notificationCenter().post("CancelService");
    const auto& last = push().tagsAliasCalls().back();
    EXPECT_EQ(last.tags, std::set<std::string>{});
    EXPECT_EQ(last.alias, std::string());
}

// "已登录" and the tags line say that the push service registered a user: without its application key it
// registers nobody, and a call with no user registers nobody either.
struct PushLogCase {
    const char* name;
    std::string appKey;
    bool user;
    bool loggedIn;
    bool tagsLine;
};

class PushLogTest : public AppDelegateTest, public ::testing::WithParamInterface<PushLogCase> {};

TEST_P(PushLogTest, SaysSignedInOnlyWhenTheServiceRegisteredAUser) {
    const PushLogCase& c = GetParam();
    // With an empty key the push service registers no one, so neither the signed-in line nor the
    // tags line appears.
    kit::Runtime::current().singleton<AppSettings>().pushAppKey = c.appKey;
    if (c.user)
        storeUser(false);
    support::captureStderr();
    launch();
    runPending();
    const std::string log = ::support::capturedStderr();
    EXPECT_EQ(push().isLoggedIn(), c.loggedIn);
    EXPECT_EQ(log.find("已登录") != std::string::npos, c.loggedIn) << log;
    EXPECT_EQ(log.find("TagsAlias回调") != std::string::npos, c.tagsLine) << log;
    // The connected line appears in every case.
    EXPECT_NE(log.find("已连接"), std::string::npos);
}

// "已登录" and the tags line say that the push service registered a user: without its application key it
// registers nobody, and a call with no user registers nobody either.
INSTANTIATE_TEST_SUITE_P(AppDelegateTest, PushLogTest,
                         ::testing::Values(PushLogCase{"NoKey", "", true, false, false},
                                           PushLogCase{"KeyNobody", "abcdef012345", false, true, false},
                                           PushLogCase{"KeyAndUser", "abcdef012345", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDelegateTest, ReturnToTheForegroundStoresNoInTheThirdFlag) {
    launch();
    FuncPublic::SaveDefaultInfo("Yes", "FlagRecordthree");
    kit::Application::shared().enterBackground();
    // Returning to the foreground writes NO over the third flag.
    kit::Application::shared().enterForeground();
    EXPECT_EQ(FuncPublic::GetDefaultInfo("FlagRecordthree"), "NO");
}

TEST_F(AppDelegateTest, StartUpSetsTheBarsLookAndTheServicesKeys) {
    // Copies the installed settings so their other fields stay, then adds keys for the map and
    // share services.
    auto settings = std::make_shared<AppSettings>(runtime.singleton<AppSettings>());
    settings->mapApiKey = "0123456789abcdef0123456789abcdef";
    settings->shareAppKey = "abcdef012345";
    runtime.install(settings);
    launch();
    EXPECT_EQ(kit::NavigationBar::appearance().barTintColor, kit::Color::rgb(11, 200, 240));
    // The map and the location service share the one map key.
    EXPECT_EQ(runtime.singleton<platform::MapKit>().apiKey(), settings->mapApiKey);
    EXPECT_EQ(runtime.singleton<platform::LocationService>().apiKey(), settings->mapApiKey);
    const auto& share = runtime.singleton<platform::ShareService>();
    EXPECT_EQ(share.appKey(), "abcdef012345");
    // Four share connectors; the first and the last are checked by platform name.
    ASSERT_EQ(share.connectors().size(), 4u);
    EXPECT_EQ(share.connectors()[0].platform, "SinaWeibo");
    EXPECT_EQ(share.connectors()[3].platform, "WeChat");
}

} // namespace
