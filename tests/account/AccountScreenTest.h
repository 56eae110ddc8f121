#pragma once

#include "account/GetVerifyCodeVC.h"
#include "account/Login2VC.h"
#include "account/RegisterVC.h"
#include "account/RestPasswordVC.h"
#include "account/VerifyMobileVC.h"
#include "common/ActivitySpinner.h"
#include "kit/Application.h"
#include "kit/HttpClient.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "platform/NoticeView.h"
#include "support/ApiServerTest.h"
#include "support/RecordingScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace account_test {

// A sign-in reply the server accepts: a user and two watches, with a number and a null among the values.
inline constexpr const char* kSignedIn = R"({"success":true,"msg":"登录成功","obj":{
    "user":{"userid":7,"mobilenumber":"13800138000","nickname":"妈妈","iconurl":null},
    "userWatchs":[{"sn":"SN1","watchid":"11","badynick":"小明","usertype":1},
                  {"sn":"SN2","watchid":"12","badynick":"小红","usertype":"2"}]}})";

// Fixture: the test server, and a visible window whose navigation stack has a recording home screen at
// its root, as the home screen sits below every account screen.
class AccountScreenTest : public support::ApiServerTest {
protected:
    AccountScreenTest() {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        log->take();
    }

    // Pushes the screen without animation, so that it is on show at once.
    template <class Screen> std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        log->take();
        return screen;
    }
    template <class Screen> std::shared_ptr<Screen> open() { return open(std::make_shared<Screen>()); }

    template <class Screen> std::shared_ptr<Screen> topAs() const {
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }

    // Each screen opened, filled in and submitted as a person would.
    std::shared_ptr<VerifyMobileVC> submitWelcome(const std::string& number) {
        auto screen = open<VerifyMobileVC>();
        screen->phoneTextField->setText(number);
        screen->btnSubmit->tap();
        return screen;
    }
    std::shared_ptr<Login2VC> submitSignIn(const std::string& number, const std::string& password) {
        auto screen = open<Login2VC>();
        screen->phoneTextField->setText(number);
        screen->passTextField->setText(password);
        screen->loginBtn->tap();
        return screen;
    }
    std::shared_ptr<RegisterVC> openRegistration(const std::string& phone) {
        auto screen = std::make_shared<RegisterVC>();
        screen->phone = phone;
        return open(screen);
    }
    std::shared_ptr<RegisterVC> submitRegistration(const std::string& phone, const std::string& code,
                                                   const std::string& password) {
        auto screen = openRegistration(phone);
        screen->vCodeTextField->setText(code);
        screen->passTextField->setText(password);
        screen->btnSubmit->tap();
        return screen;
    }
    std::shared_ptr<GetVerifyCodeVC> submitResetNumber(const std::string& number) {
        auto screen = open<GetVerifyCodeVC>();
        screen->phoneTextField->setText(number);
        screen->btnSubmit->tap();
        return screen;
    }
    std::shared_ptr<RestPasswordVC> submitReset(const std::string& mobile, const std::string& code,
                                                const std::string& password, const std::string& again) {
        auto screen = std::make_shared<RestPasswordVC>();
        screen->mobile = mobile;
        open(screen);
        screen->verifyCodeTextField->setText(code);
        screen->passwordTextField->setText(password);
        screen->confirmPasswordTextField->setText(again);
        screen->btnSumbit->tap();
        return screen;
    }

    // The brief notices showing on the screen's view, oldest first.
    static std::vector<std::string> notices(kit::ViewController& screen) {
        std::vector<std::string> texts;
        for (const auto& view : screen.view()->subviews()) {
            if (const auto notice = std::dynamic_pointer_cast<platform::NoticeView>(view);
                notice && notice->isShowing())
                texts.push_back(notice->text());
        }
        return texts;
    }

    // Replies of both clients: the gateway's stop its spinner, the block client's leave nothing pending.
    bool waitForReplies() {
        return waitUntil([this] {
            const auto& spin = ActivitySpinner::shared().current();
            return (!spin || !spin->isAnimating()) && runtime.http().pendingCount() == 0;
        });
    }
    // Waits for the server to have `count` requests, then for their replies.
    bool waitForRequests(std::size_t count) { return server.waitForRequests(count) && waitForReplies(); }

    std::shared_ptr<support::CallbackLog> log = std::make_shared<support::CallbackLog>();
    std::shared_ptr<support::RecordingScreen> home = std::make_shared<support::RecordingScreen>("Home", log);
    std::shared_ptr<kit::NavigationController> nav = std::make_shared<kit::NavigationController>(home);
    std::shared_ptr<kit::Window> window =
        std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
};

} // namespace account_test
