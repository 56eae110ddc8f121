#pragma once

#include "kit/ApplicationDelegate.h"
#include "kit/Geometry.h"
#include "kit/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class UrlOpener;
class Window;

enum class StatusBarStyle { Default, LightContent };

// The running application: its delegate and life-cycle events, the icon badge, the status bar, the
// windows and the key window, the main screen and the system's version, and opening addresses.
// One per runtime (shared()).
class Application {
public:
    enum class State { NotRunning, Active, Inactive, Background };

    static constexpr double kStatusBarHeight = 20;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& shared();

    // Life cycle. The application owns its delegate, as the framework keeps it for the whole run.
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);
    ApplicationDelegate* delegate() const { return m_delegate.get(); }
    // Launching: didFinishLaunching, then didBecomeActive. Returns didFinishLaunching's answer.
    bool launch(const Json& launchOptions = nullptr);
    // Active → background: willResignActive, didEnterBackground. Nothing unless active.
    void enterBackground();
    // Background → active: willEnterForeground, didBecomeActive. Nothing unless in the background.
    void enterForeground();
    // willTerminate, once, from any running state.
    void terminate();
    State state() const { return m_state; }

    // Remote notifications. Registration answers later, on the run loop, with a device token; a
    // notification goes to the delegate's with-completion callback when it handles that one, else to the
    // plain one; `completion` then receives what the delegate reported.
    void registerForRemoteNotifications();
    void receiveRemoteNotification(const Json& userInfo, FetchCompletionHandler completion = nullptr);
    void receiveLocalNotification(const Json& notification);

    int applicationIconBadgeNumber() const { return m_badgeNumber; }
    void setApplicationIconBadgeNumber(int number) { m_badgeNumber = number; }

    // Hands a well-formed address ("scheme:rest", without blanks or control characters) to the opener;
    // returns false for any other text and when the opener refuses.
    bool openURL(const std::string& url);
    UrlOpener& urlOpener() const { return *m_urlOpener; }
    // The default opener only records (kit/RecordingUrlOpener.h).
    void setUrlOpener(std::shared_ptr<UrlOpener> opener);

    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }
    StatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(StatusBarStyle style) { m_statusBarStyle = style; }
    // The status bar's height while it is shown, else 0.
    double statusBarHeight() const { return m_statusBarHidden ? 0 : kStatusBarHeight; }

    // The windows made visible or key so far, oldest first, and the key window (null when none).
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const { return m_keyWindow.lock(); }
    // Ends the editing of whatever input is being edited, in any window, without asking its delegate:
    // a piece that takes the bottom of the screen (a wheel, a sheet) takes the keyboard's place.
    void endEditing();

    // 320 x 568 points unless set (320 x 480 for a 3.5-inch screen).
    Rect mainScreenBounds() const { return m_mainScreenBounds; }
    void setMainScreenSize(Size size);
    // "7.0" unless set.
    const std::string& systemVersion() const { return m_systemVersion; }
    void setSystemVersion(std::string version) { m_systemVersion = std::move(version); }

private:
    friend class Window;
    void addWindow(const std::shared_ptr<Window>& window);
    void setKeyWindow(const std::shared_ptr<Window>& window);

    std::shared_ptr<ApplicationDelegate> m_delegate;
    State m_state = State::NotRunning;
    int m_badgeNumber = 0;
    std::shared_ptr<UrlOpener> m_urlOpener;
    bool m_statusBarHidden = false;
    StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
    std::vector<std::weak_ptr<Window>> m_windows;
    std::weak_ptr<Window> m_keyWindow;
    Rect m_mainScreenBounds{0, 0, 320, 568};
    std::string m_systemVersion = "7.0";
};

} // namespace kit
