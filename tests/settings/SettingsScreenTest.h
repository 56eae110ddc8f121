#pragma once

#include "common/CustomWindow.h"
#include "common/DateFormatter.h"
#include "common/FuncPublic.h"
#include "common/NavgationController.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/DatePicker.h"
#include "kit/HttpClient.h"
#include "kit/NavigationController.h"
#include "kit/PickerView.h"
#include "kit/Runtime.h"
#include "kit/View.h"
#include "platform/NoticeView.h"
#include "platform/ToastQueue.h"
#include "settings/SettingsScreens.h"
#include "support/ApiServerTest.h"
#include "support/WheelFinger.h"
#include "support/WindowFinger.h"

#include <memory>
#include <string>
#include <vector>

namespace support {

// Fixture for the settings screens: the test server, the settings screens registered, a signed-in user
// with a current watch, and a visible window whose navigation controller has a plain root screen on
// which a test pushes the screen it drives. Screens of other areas are recorded stand-ins.
class SettingsScreenTest : public ApiServerTest {
protected:
    SettingsScreenTest() {
        settings::registerSettingsScreens(ScreenRegistry::shared());
        for (const char* name : {"ContactVC", "RedListVC", "LocationModelVC", "AddWatchVC", "PersonVC",
                                 "QR_ImageVC", "OfflineDetailViewController", "KFCenterVC", "SafeAreaVC"})
            ScreenRegistry::shared().add(name, [this, name] {
                opened.push_back(name);
                return std::make_shared<kit::ViewController>();
            });
        root = std::make_shared<kit::ViewController>();
        nav = std::make_shared<NavgationController>(root, 1);
        window = std::make_shared<CustomWindow>(kit::Application::shared().mainScreenBounds());
        window->setRootViewController(nav);
        FuncPublic::SharedFuncPublic().homeScreen = root;
        window->makeKeyAndVisible();
        storeWatch("1");
    }

    // The signed-in user and one bound watch with the serial "SN-1" as the current watch.
    void storeWatch(const std::string& usertype, const std::string& sn = "SN-1") {
        FuncPublic::SaveDictionary({{"userid", "7"}, {"mobilenumber", "13800000000"}}, StoreKey::kUser);
        const kit::Json watch{
            {"sn", sn}, {"watchid", "3"}, {"badynick", "小明"}, {"usertype", usertype}, {"badyicon", ""}};
        FuncPublic::SaveDictionary(watch, StoreKey::kCurrentWatch);
        FuncPublic::SaveDictionary(watch, StoreKey::copyUserWatchs(0));
        FuncPublic::SaveDefaultInfo("1", StoreKey::kWatchCount);
    }

    // The screen of the class, pushed without animation and on screen.
    template <class Screen = kit::ViewController> std::shared_ptr<Screen> open(const std::string& className) {
        auto screen = std::dynamic_pointer_cast<Screen>(ScreenRegistry::shared().create(className));
        EXPECT_TRUE(screen) << className;
        nav->pushViewController(screen, false);
        runPending();
        return screen;
    }

    // Waits for `count` requests in all and for their replies to be handled.
    void settle(std::size_t count) {
        ASSERT_TRUE(server.waitForRequests(count)) << "requests seen: " << server.requestCount();
        ASSERT_TRUE(waitUntil([] { return kit::Runtime::current().http().pendingCount() == 0; }));
        runPending();
    }

    // A finger turns the wheel the screen shows (after a row opened it) to the item.
    static void turnWheel(kit::ViewController& screen, int item) {
        for (const auto& view : screen.view()->subviews())
            if (auto wheel = std::dynamic_pointer_cast<kit::PickerView>(view); wheel && wheel->isVisible())
                support::turnToRow(*wheel, item, 0);
    }
    // A finger turns the time picker the screen shows (after a row opened it) to the time, "HH:mm".
    static void setPickerTime(kit::ViewController& screen, const std::string& time) {
        for (const auto& view : screen.view()->subviews())
            if (auto picker = std::dynamic_pointer_cast<kit::DatePicker>(view); picker && picker->isVisible())
                support::turnToDate(*picker, *DateFormatter("HH:mm").parse(time));
    }

    // The text of the toast a view shows now, "" when none.
    static std::string toastOn(const kit::View& host) {
        auto toast = platform::ToastQueue::shared().current(host);
        return toast ? toast->message() : std::string();
    }

    // The text of the brief notice on the screen, "" when none.
    static std::string noticeOn(kit::ViewController& screen) {
        auto notice = std::dynamic_pointer_cast<platform::NoticeView>(screen.view()->viewWithTag(80001));
        return notice ? notice->text() : std::string();
    }

    kit::ViewControllerPtr top() const { return nav->topViewController(); }

    // A finger goes down in the middle of the view as drawn, slides `across` sideways and lifts there.
    void slideAcross(kit::View& view, double across) {
        window->layoutIfNeeded();
        const kit::Point middle = view.convertPoint({view.bounds().midX(), view.bounds().midY()}, nullptr);
        support::WindowFinger finger(*window);
        finger.down(middle);
        finger.moveTo({middle.x + across / 2, middle.y});
        finger.moveTo({middle.x + across, middle.y});
        finger.up();
    }

    std::vector<std::string> opened;
    kit::ViewControllerPtr root;
    std::shared_ptr<NavgationController> nav;
    std::shared_ptr<CustomWindow> window;
};

} // namespace support
