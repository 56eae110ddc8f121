#include "kit/Application.h"

#include "kit/ApplicationDelegate.h"
#include "kit/RecordingUrlOpener.h"
#include "support/ManualRuntime.h"

#include <stdexcept>

namespace {

using Strings = std::vector<std::string>;
using kit::Application;

struct RecordingDelegate : kit::ApplicationDelegate {
    bool application_didFinishLaunchingWithOptions(Application& app, const kit::Json& options) override {
        events.push_back("didFinishLaunching " + options.dump());
        stateSeen = app.state();
        return false;
    }
    void applicationDidBecomeActive(Application&) override { events.push_back("didBecomeActive"); }
    void applicationWillResignActive(Application&) override { events.push_back("willResignActive"); }
    void applicationDidEnterBackground(Application&) override { events.push_back("didEnterBackground"); }
    void applicationWillEnterForeground(Application&) override { events.push_back("willEnterForeground"); }
    void applicationWillTerminate(Application&) override { events.push_back("willTerminate"); }
    Strings events;
    Application::State stateSeen = Application::State::NotRunning;
};

class ApplicationTest : public support::ManualRuntimeTest {
protected:
    Application& app = Application::shared();
};

TEST_F(ApplicationTest, LifeCycleEventsReachTheDelegateInTheFrameworksOrder) {
    auto delegate = std::make_shared<RecordingDelegate>();
    app.setDelegate(delegate);
    EXPECT_FALSE(app.launch(kit::Json{{"k", 1}})) << "the delegate's answer";
    EXPECT_EQ(delegate->stateSeen, Application::State::Inactive);
    EXPECT_EQ(app.state(), Application::State::Active);
    app.enterForeground(); // not in the background: nothing
    app.enterBackground();
    app.enterBackground();
    EXPECT_EQ(app.state(), Application::State::Background);
    app.enterForeground();
    app.terminate();
    app.terminate();
    EXPECT_EQ(delegate->events,
              (Strings{"didFinishLaunching {\"k\":1}", "didBecomeActive", "willResignActive",
                       "didEnterBackground", "willEnterForeground", "didBecomeActive", "willTerminate"}));
}

TEST_F(ApplicationTest, LaunchingTwiceIsAnError) {
    EXPECT_TRUE(app.launch()) << "launches without a delegate";
    EXPECT_THROW(app.launch(), std::logic_error);
}

TEST_F(ApplicationTest, AddressesGoToTheOpenerOnlyWhenWellFormed) {
    auto opener = std::make_shared<kit::RecordingUrlOpener>();
    app.setUrlOpener(opener);
    EXPECT_TRUE(app.openURL("tel:13800138000"));
    EXPECT_TRUE(app.openURL("http://example.com/a?b=1"));
    for (const char* bad : {"", "13800138000", ":123", "tel:138 0013", "tel:138\n", "1tel:1", "te l:1"})
        EXPECT_FALSE(app.openURL(bad)) << '"' << bad << '"';
    opener->setAccepts(false);
    EXPECT_FALSE(app.openURL("tel:10086")) << "refused by the system";
    EXPECT_EQ(opener->opened(), (Strings{"tel:13800138000", "http://example.com/a?b=1", "tel:10086"}));
    EXPECT_THROW(app.setUrlOpener(nullptr), std::invalid_argument);
}

TEST_F(ApplicationTest, DeviceDefaultsAndSettings) {
    EXPECT_EQ(app.mainScreenBounds(), (kit::Rect{0, 0, 320, 568}));
    EXPECT_EQ(app.systemVersion(), "7.0");
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(app.isStatusBarHidden());
    EXPECT_EQ(app.statusBarHeight(), 20);
    app.setMainScreenSize({320, 480});
    app.setSystemVersion("6.1");
    app.setApplicationIconBadgeNumber(1);
    app.setStatusBarHidden(true);
    app.setStatusBarStyle(kit::StatusBarStyle::LightContent);
    EXPECT_EQ(app.mainScreenBounds(), (kit::Rect{0, 0, 320, 480}));
    EXPECT_EQ(app.systemVersion(), "6.1");
    EXPECT_EQ(app.applicationIconBadgeNumber(), 1);
    EXPECT_EQ(app.statusBarHeight(), 0);
    EXPECT_EQ(app.statusBarStyle(), kit::StatusBarStyle::LightContent);
    EXPECT_THROW(app.setMainScreenSize({0, 480}), std::invalid_argument);
}

} // namespace
