#include "common/AppDelegate.h"

#include "common/ApiReply.h"
#include "common/AppSettings.h"
#include "common/CustomWindow.h"
#include "common/FuncPublic.h"
#include "common/NavgationController.h"
#include "common/PushPayload.h"
#include "common/RecordStore.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "common/SystemVersion.h"
#include "common/WQBaiscApi.h"
#include "kit/Application.h"
#include "kit/Font.h"
#include "kit/Log.h"
#include "kit/LogExcerpt.h"
#include "kit/NavigationBar.h"
#include "kit/Runtime.h"
#include "kit/SecretMask.h"
#include "platform/GeoSearchService.h"
#include "platform/LocationService.h"
#include "platform/MapKit.h"
#include "platform/MapTileSource.h"
#include "platform/OfflineMapService.h"
#include "platform/PushClient.h"
#include "platform/ShareService.h"

namespace {

kit::Runtime& runtime() {
    return kit::Runtime::current();
}

} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::application_didFinishLaunchingWithOptions(kit::Application& application,
                                                            const kit::Json& launchOptions) {
    applyAppearance();
    registerOutsideServices();
    storeLaunchFlags();
    buildWindow();
    observe();
    window->setRootViewController(m_navigation);
    signInSilently();

    window->makeKeyAndVisible();
    auto& push = platform::PushClient::shared();
    push.setAppKey(runtime().singleton<AppSettings>().pushAppKey);
    push.registerForRemoteNotificationTypes(platform::PushClient::kBadge | platform::PushClient::kSound |
                                            platform::PushClient::kAlert);
    push.setupWithOption(launchOptions);
    application.setApplicationIconBadgeNumber(0);

    registerTagsAndAlias();
    return true;
}

// Step 1: the bars' look (the program draws its own titles, so the system title is never seen).
void AppDelegate::applyAppearance() {
    if (SystemVersion::number() < 7)
        return;
    const kit::Color tint = kit::Color::rgb(11, 200, 240);
    auto& appearance = kit::NavigationBar::appearance();
    appearance.barTintColor = tint;
    appearance.titleTextAttributes = {tint, kit::Font::named("HelveticaNeue-CondensedBlack", 21)};
}

// Steps 2 and 3: the map services' key, then the share service and its connectors in order.
void AppDelegate::registerOutsideServices() {
    const auto& settings = runtime().singleton<AppSettings>();
    runtime().singleton<platform::MapKit>().setApiKey(settings.mapApiKey);
    runtime().singleton<platform::GeoSearchService>().setApiKey(settings.mapApiKey);
    platform::OfflineMapService::shared().setServerUrl(settings.offlineMapServerUrl);
    platform::MapTileSource::shared().setUrlTemplate(settings.mapTileUrl);
    auto& location = runtime().singleton<platform::LocationService>();
    location.setApiKey(settings.mapApiKey);
    if (!settings.phoneLocation.empty()) {
        const auto fix = platform::LocationCoordinate::fromText(settings.phoneLocation);
        if (!fix)
            kit::log("settings: phoneLocation \"" + settings.phoneLocation +
                     "\" is not \"LAT,LON\"; the phone has no position");
        location.setStandingFix(fix);
    }

    FuncPublic::SaveDefaultInfo("NO", "FlagRecordthree");
    // The service chat stores "NO" when it leaves the screen; an application ended with the chat open
    // left "Yes", which held back every later service banner. No chat is open at start-up.
    if (FuncPublic::GetDefaultInfo("FlagRecordtwo") == kit::Json("Yes"))
        FuncPublic::SaveDefaultInfo("NO", "FlagRecordtwo");
    auto& share = runtime().singleton<platform::ShareService>();
    share.registerApp(settings.shareAppKey);
    share.connectSinaWeibo(settings.weiboAppKey, settings.weiboAppSecret, settings.weiboRedirectUrl);
    share.connectQZone(settings.qzoneAppKey, settings.qzoneAppSecret);
    share.connectQQ(settings.qqAppId);
    share.connectWeChat(settings.wechatAppId);
}

// Step 4: first-launch slots once per installation, the version on every launch.
void AppDelegate::storeLaunchFlags() {
    if (!runtime().userDefaults().boolValue("everLaunched")) {
        FuncPublic::SaveDefaultInfo(true, "everLaunched");
        for (const char* slot : {"FirstBOOL", "SecondBOOL", "ThirdBOOL"})
            FuncPublic::SaveDefaultInfo("set0", slot);
    }
    FuncPublic::SaveDefaultInfo("2.0", "VersionInfo");
}

// Step 5: the window, the home screen and the one navigation controller.
void AppDelegate::buildWindow() {
    auto& application = kit::Application::shared();
    window = std::make_shared<CustomWindow>(application.mainScreenBounds());
    window->setBackgroundColor(kit::Color::white());
    root = ScreenRegistry::shared().create("RootMessageViewVC");
    FuncPublic::SharedFuncPublic().homeScreen = root;
    m_navigation = std::make_shared<NavgationController>(root, 1);
    m_navigation->setNavigationBarHidden(false, false);
    application.setStatusBarHidden(false);
    application.setStatusBarStyle(kit::StatusBarStyle::Default);
}

// Step 6: the observers live as long as the delegate, which lives as long as the process.
void AppDelegate::observe() {
    auto& center = runtime().notificationCenter();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    auto bind = [weak](void (AppDelegate::*handler)(const kit::Notification&)) {
        return [weak, handler](const kit::Notification& notification) {
            if (auto self = weak.lock())
                ((*self).*handler)(notification);
        };
    };
    auto bindPlain = [weak](void (AppDelegate::*handler)()) {
        return [weak, handler](const kit::Notification&) {
            if (auto self = weak.lock())
                ((*self).*handler)();
        };
    };
    m_observers.push_back(center.addObserver("GotoRoot", bindPlain(&AppDelegate::GotoRoot)));
    m_observers.push_back(center.addObserver("SetService", bindPlain(&AppDelegate::SetService)));
    m_observers.push_back(center.addObserver("CancelService", bindPlain(&AppDelegate::CancelService)));
    using platform::PushClient;
    m_observers.push_back(center.addObserver(PushClient::kDidSetup, bind(&AppDelegate::networkDidSetup)));
    m_observers.push_back(center.addObserver(PushClient::kDidClose, bind(&AppDelegate::networkDidClose)));
    m_observers.push_back(
        center.addObserver(PushClient::kDidRegister, bind(&AppDelegate::networkDidRegister)));
    m_observers.push_back(center.addObserver(PushClient::kDidLogin, bind(&AppDelegate::networkDidLogin)));
    m_observers.push_back(
        center.addObserver(PushClient::kDidReceiveMessage, bind(&AppDelegate::networkDidReceiveMessage)));
    m_observers.push_back(center.addObserver(PushClient::kServiceError, bind(&AppDelegate::serviceError)));
}

// Step 7: refreshes the stored records in the background; the home screen does not wait for it.
void AppDelegate::signInSilently() {
    const kit::Json user = FuncPublic::GetDefaultInfo(StoreKey::kUser);
    if (!user.is_object())
        return;
    userApi = &WQBaiscApi::sharedInstance();
    const kit::Json password = FuncPublic::GetDefaultInfo(StoreKey::kPassword);
    if (!password.is_string())
        return;
    const std::string mobile = FuncPublic::IsNull(user, "mobilenumber");
    userApi->updateByMobile(
        mobile, password.get<std::string>(),
        [mobile](const kit::Json& reply) {
            // A reply that arrives after the user signed out (or another user signed in) is stale.
            const kit::Json signedIn = FuncPublic::GetDefaultInfo(StoreKey::kUser);
            if (!signedIn.is_object() || FuncPublic::IsNull(signedIn, "mobilenumber") != mobile) {
                kit::log("AppDelegate: a silent sign-in reply for a user no longer signed in is dropped");
                return;
            }
            if (ApiReply::isTrue(reply))
                RecordStore::storeSignInReply(reply);
        },
        [](const ApiError&) {});
}

void AppDelegate::SetService() {
    registerTagsAndAlias();
}

// The "sn" of every bound watch (a set: equal serials count once) and the user's mobile number. Without a
// stored user the call carries neither, which changes nothing.
void AppDelegate::registerTagsAndAlias() {
    const kit::Json user = FuncPublic::GetDefaultInfo(StoreKey::kUser);
    if (!user.is_object()) {
        platform::PushClient::shared().setTags(std::nullopt, std::nullopt, tagsAliasHandler());
        return;
    }
    std::set<std::string> tags;
    for (const kit::Json& watch : RecordStore::storedWatches()) {
        // A missing record or serial adds no tag rather than an empty one.
        const std::string sn = FuncPublic::IsNull(watch, "sn");
        if (!sn.empty())
            tags.insert(sn);
    }
    platform::PushClient::shared().setTags(tags, FuncPublic::IsNull(user, "mobilenumber"),
                                           tagsAliasHandler());
}

void AppDelegate::CancelService() {
    platform::PushClient::shared().setTags(std::set<std::string>{}, std::string{}, tagsAliasHandler());
}

void AppDelegate::GotoRoot() {
    FuncPublic::GotoRoot();
}

void AppDelegate::setmyDistruNumber(const std::string& alias) {
    platform::PushClient::shared().setAlias(alias, tagsAliasHandler());
}

// The answer arrives later on the run loop; a delegate gone by then is not called.
platform::PushClient::TagsAliasCallback AppDelegate::tagsAliasHandler() {
    return [weak = weak_from_this()](int code, const auto& tags, const auto& alias) {
        if (auto self = weak.lock())
            self->tagsAliasCallback(code, tags, alias);
    };
}

void AppDelegate::tagsAliasCallback(int resultCode, const std::optional<std::set<std::string>>& tags,
                                    const std::optional<std::string>& alias) {
    // Only a call that registered a user says so: no alias is nobody.
    if (!alias || alias->empty())
        return;
    const std::string text = std::to_string(resultCode) + ", \ntags: " + logSet(tags) +
                             ", \nalias: " + (alias ? *alias : std::string("(null)")) + "\n";
    kit::log("TagsAlias回调:" + text + "  " + platform::PushClient::shared().registrationID());
}

void AppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(kit::Application&,
                                                                               const std::string& token) {
    platform::PushClient::shared().registerDeviceToken(token);
}

void AppDelegate::application_didFailToRegisterForRemoteNotificationsWithError(kit::Application&,
                                                                               const std::string& error) {
    kit::log("did Fail To Register For Remote Notifications With Error: " + error);
}

void AppDelegate::application_didReceiveRemoteNotification(kit::Application&, const kit::Json& userInfo) {
    platform::PushClient::shared().handleRemoteNotification(userInfo);
    postPushMessage(userInfo);
}

// The completion comes first, so the program asks for no background time.
void AppDelegate::application_didReceiveRemoteNotification_fetchCompletionHandler(
    kit::Application&, const kit::Json& userInfo, kit::FetchCompletionHandler completion) {
    platform::PushClient::shared().handleRemoteNotification(userInfo);
    if (completion)
        completion(kit::BackgroundFetchResult::NoData);
    kit::log("收到通知:" + logDic(userInfo));
    postPushMessage(userInfo);
}

void AppDelegate::networkDidReceiveMessage(const kit::Notification& notification) {
    postPushMessage(notification.userInfo);
    kit::Application::shared().setApplicationIconBadgeNumber(0);
}

void AppDelegate::application_didReceiveLocalNotification(kit::Application& application, const kit::Json&) {
    application.setApplicationIconBadgeNumber(1);
}

void AppDelegate::applicationWillEnterForeground(kit::Application&) {
    FuncPublic::SaveDefaultInfo("NO", "FlagRecordthree");
}

void AppDelegate::postPushMessage(const kit::Json& payload) {
    runtime().notificationCenter().post(PushPayload::kNotificationName, payload);
}

void AppDelegate::networkDidSetup(const kit::Notification&) {
    kit::log("已连接");
}
void AppDelegate::networkDidClose(const kit::Notification&) {
    kit::log("未连接。。。");
}
void AppDelegate::networkDidRegister(const kit::Notification&) {
    kit::log("已注册");
}
void AppDelegate::networkDidLogin(const kit::Notification&) {
    kit::log("已登录");
}

void AppDelegate::serviceError(const kit::Notification& notification) {
    const auto& info = notification.userInfo;
    const auto error = info.is_object() && info.contains("error") ? info["error"] : kit::Json();
    kit::log(error.is_string() ? kit::logExcerpt(error.get_ref<const std::string&>())
                               : kit::jsonStartForLog(error));
}

// Escaped characters come back as text, so Chinese reads as Chinese in the log. Pushes can be megabytes
// long: only their start, compact and with its secrets masked.
std::string AppDelegate::logDic(const kit::Json& dictionary) {
    if (dictionary.empty())
        return {};
    return kit::jsonStartForLog(dictionary);
}

std::string AppDelegate::logSet(const std::optional<std::set<std::string>>& set) {
    if (!set || set->empty())
        return {};
    std::string text = "{(";
    for (auto it = set->begin(); it != set->end(); ++it)
        text += (it == set->begin() ? "" : ", ") + *it;
    return text + ")}";
}
