#pragma once

#include "common/CustomWindow.h"
#include "common/FuncPublic.h"
#include "common/NavgationController.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/Renderer.h"
#include "kit/ViewPainters.h"
#include "location/LocationScreens.h"
#include "platform/UiPiecePainters.h"
#include "support/ApiServerTest.h"

#include <memory>

namespace support {

// Fixture for the location screens: the test API server, a signed-in user whose current watch is "W1"
// (an administrator), and a visible window whose navigation controller has a plain root screen.
class LocationSceneTest : public ApiServerTest {
protected:
    LocationSceneTest() {
        platform::addUiPiecePainters(kit::ViewPainters::shared());
        location::registerLocationScreens(ScreenRegistry::shared());
        FuncPublic::SaveDictionary({{"userid", "7"}, {"mobilenumber", "13800000000"}}, StoreKey::kUser);
        storeCurrentWatch("W1", "小明");
        FuncPublic::SaveDefaultInfo("1", StoreKey::kWatchCount);
        nav = std::make_shared<NavgationController>(root, 1);
        window = std::make_shared<CustomWindow>(kit::Application::shared().mainScreenBounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }

    static void storeCurrentWatch(const std::string& sn, const std::string& nickname,
                                  const std::string& usertype = "1") {
        FuncPublic::SaveDictionary({{"sn", sn}, {"badynick", nickname}, {"usertype", usertype}},
                                   StoreKey::kCurrentWatch);
    }

    // Pushes the screen (without animation) and lets its appearance finish.
    template <class Screen> std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        runPending();
        return screen;
    }

    kit::ImagePtr snapshot() {
        window->layoutIfNeeded();
        return kit::Renderer(2, kit::ViewPainters::shared()).render(*window);
    }

    std::shared_ptr<kit::ViewController> root = std::make_shared<kit::ViewController>();
    std::shared_ptr<NavgationController> nav;
    std::shared_ptr<CustomWindow> window;
};

} // namespace support
