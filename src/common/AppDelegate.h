#pragma once

#include "kit/ApplicationDelegate.h"
#include "kit/Json.h"
#include "kit/Notification.h"
#include "kit/ObserverToken.h"
#include "kit/ViewController.h"
#include "platform/PushClient.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CustomWindow;
class NavgationController;
class WQBaiscApi;

// The program's spine: the start-up sequence, the silent sign-in, push tags and alias, and the hand-over
// of every push message to the screens as "pushMessageHandle".
class AppDelegate : public kit::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
public:
    AppDelegate();
    ~AppDelegate() override;

    std::shared_ptr<CustomWindow> window;
    // The home screen, created by its class name "RootMessageViewVC".
    kit::ViewControllerPtr root;
    // Set only when a user is stored at launch.
    WQBaiscApi* userApi = nullptr;

    // Framework callbacks.
    bool application_didFinishLaunchingWithOptions(kit::Application& application,
                                                   const kit::Json& launchOptions) override;
    void applicationWillEnterForeground(kit::Application& application) override;
    void application_didRegisterForRemoteNotificationsWithDeviceToken(kit::Application& application,
                                                                      const std::string& token) override;
    void application_didFailToRegisterForRemoteNotificationsWithError(kit::Application& application,
                                                                      const std::string& error) override;
    void application_didReceiveRemoteNotification(kit::Application& application,
                                                  const kit::Json& userInfo) override;
    bool handlesFetchCompletion() const override { return true; }
    void application_didReceiveRemoteNotification_fetchCompletionHandler(
        kit::Application& application, const kit::Json& userInfo,
        kit::FetchCompletionHandler completion) override;
    void application_didReceiveLocalNotification(kit::Application& application,
                                                 const kit::Json& notification) override;

    // Notification handlers.
    void SetService();
    void CancelService();
    void GotoRoot();
    void networkDidSetup(const kit::Notification& notification);
    void networkDidClose(const kit::Notification& notification);
    void networkDidRegister(const kit::Notification& notification);
    void networkDidLogin(const kit::Notification& notification);
    void networkDidReceiveMessage(const kit::Notification& notification);
    void serviceError(const kit::Notification& notification);

    // The push client's answer to a tags-and-alias call: logged only.
    void tagsAliasCallback(int resultCode, const std::optional<std::set<std::string>>& tags,
                           const std::optional<std::string>& alias);
    // Sets only the push alias (nothing calls it).
    void setmyDistruNumber(const std::string& alias);

    // Collections as readable text for the log (a dictionary's start only); an empty one gives "".
    static std::string logDic(const kit::Json& dictionary);
    static std::string logSet(const std::optional<std::set<std::string>>& set);

private:
    void applyAppearance();
    void registerOutsideServices();
    void storeLaunchFlags();
    void buildWindow();
    void observe();
    void signInSilently();
    void registerTagsAndAlias();
    platform::PushClient::TagsAliasCallback tagsAliasHandler();
    void postPushMessage(const kit::Json& payload);

    std::shared_ptr<NavgationController> m_navigation;
    std::vector<kit::ObserverToken> m_observers;
};
