#pragma once

#include "kit/Json.h"

namespace kit {

class Application;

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
};

} // namespace kit
