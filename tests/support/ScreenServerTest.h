#pragma once

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/HttpClient.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "platform/NoticeView.h"
#include "support/ApiServerTest.h"

#include <memory>
#include <string>
#include <vector>

namespace support {

// Fixture for screens that talk to the API server: a visible key window whose root is a navigation
// controller over a plain home screen, on which the screen under test is pushed. (Header only.)
class ScreenServerTest : public ApiServerTest {
protected:
    ScreenServerTest() {
        nav = std::make_shared<kit::NavigationController>(homeScreen);
        window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        runPending();
    }

    // Pushes the screen without animation, so that it is on screen at once.
    template <class Screen> std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        runPending();
        return screen;
    }

    // A signed-in user with these watches stored (the first current), as a sign-in leaves them.
    static void storeSignedIn(const std::vector<kit::Json>& watches, const std::string& password = "secret") {
        FuncPublic::SaveDictionary({{"userid", "u1"}, {"mobilenumber", "13800000000"}}, StoreKey::kUser);
        FuncPublic::SaveDefaultInfo(password, StoreKey::kPassword);
        for (std::size_t i = 0; i < watches.size(); ++i)
            FuncPublic::SaveDictionary(watches[i], StoreKey::copyUserWatchs(static_cast<int>(i)));
        if (!watches.empty())
            FuncPublic::SaveDictionary(watches.front(), StoreKey::kCurrentWatch);
        FuncPublic::SaveDefaultInfo(std::to_string(watches.size()), StoreKey::kWatchCount);
    }

    // The texts of the brief notices shown anywhere in the view.
    static std::vector<std::string> noticeTexts(kit::View& view) {
        std::vector<std::string> texts;
        if (auto* notice = dynamic_cast<platform::NoticeView*>(&view))
            texts.push_back(notice->text());
        for (const auto& subview : view.subviews()) {
            for (auto& text : noticeTexts(*subview))
                texts.push_back(std::move(text));
        }
        return texts;
    }

    // Waits until the server has `count` requests and their replies have been handled.
    bool waitForReplies(std::size_t count) {
        return waitUntil(
            [&] { return server.requestCount() >= count && runtime.http().pendingCount() == 0; });
    }

    // Waits until no request is in flight, then runs what their replies posted.
    void settle() {
        ASSERT_TRUE(waitUntil([&] { return runtime.http().pendingCount() == 0; }));
        runPending();
    }

    // Waits until every request sent so far, and every request their replies sent, has its reply handled.
    void settleReplies() {
        std::size_t seen = 0;
        do {
            seen = server.requestCount();
            ASSERT_TRUE(waitForReplies(seen));
            runPending();
        } while (server.requestCount() != seen);
    }

    std::shared_ptr<kit::ViewController> homeScreen = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::NavigationController> nav;
    std::shared_ptr<kit::Window> window;
};

} // namespace support
