#pragma once

#include "kit/Json.h"

#include <functional>
#include <string>

namespace kit {

class Application;

// What a background fetch for a remote notification found, in the framework's numbering.
enum class BackgroundFetchResult { NewData = 0, NoData = 1, Failed = 2 };
using FetchCompletionHandler = std::function<void(BackgroundFetchResult)>;

// What the application object tells the program about its life. Every method has a default that
// does nothing, so a delegate overrides only what it handles; further callbacks (remote and local
// notifications) are added here the same way.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // Once, at launch; the result is the launch's result.
    virtual bool application_didFinishLaunchingWithOptions(Application&, const Json& /*launchOptions*/) {
        return true;
    }
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}

    // Remote notifications: the registration's outcome, then each notification as it arrives.
    virtual void application_didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                              const std::string& /*token*/) {}
    virtual void application_didFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                              const std::string& /*error*/) {}
    virtual void application_didReceiveRemoteNotification(Application&, const Json& /*userInfo*/) {}
    // When a delegate handles this one, the framework calls it instead of the plain one; the delegate
    // must call the completion.
    virtual bool handlesFetchCompletion() const { return false; }
    virtual void application_didReceiveRemoteNotification_fetchCompletionHandler(Application&,
                                                                                 const Json& /*userInfo*/,
                                                                                 FetchCompletionHandler) {}
    virtual void application_didReceiveLocalNotification(Application&, const Json& /*notification*/) {}
};

} // namespace kit
