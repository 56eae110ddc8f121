/*
 * Boots the application over the test API server with the chat screens registered, and with a
 * RecordingScreen factory for each of four other screen names, all logging into `log`. URL opening
 * goes to `opener`. A test usually calls signIn to store a user and watches, may add stored
 * history with storeHistory, and then calls launch. launch builds a fresh AppDelegate, launches
 * the application, runs pending work and returns the root chat screen. The other helpers read the
 * navigation stack, message texts, the refresh header and toasts, or deliver pushes and typed
 * text. `delegate` is set only by launch, so stack() needs launch to have run first.
 */
#pragma once

#include "chat/ChatScreens.h"
#include "chat/MessageDao.h"
#include "chat/RootMessageViewVC.h"
#include "common/AppDelegate.h"
#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/FixedWidthTextMeasurer.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/NotificationCenter.h"
#include "kit/RecordingUrlOpener.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "platform/RefreshHeader.h"
#include "platform/StatusBarBanner.h"
#include "platform/ToastQueue.h"
#include "platform/ToastView.h"
#include "support/ApiServerTest.h"
#include "support/RecordingScreen.h"

#include <gtest/gtest.h>

namespace chattest {

using Json = kit::Json;

// The application launched with the chat registered and the screens it opens as recording stand-ins,
// over the test API server, with a fixed-width text measurer.
class HomeScreenTest : public support::ApiServerTest {
protected:
    HomeScreenTest() {
        // Runs in the base constructor, so HostileChatTest's constructor, which runs afterwards,
        // replaces this measurer with its counting one.
        runtime.setTextMeasurer(std::make_shared<kit::FixedWidthTextMeasurer>());
        auto& registry = ScreenRegistry::shared();
        chat::registerChatScreens(registry);
        // Each name gets a factory that captures the fixture and the name, so opening that screen
        // creates a RecordingScreen writing to `log`, and stack() later reports it under that
        // name.
        for (const char* name : {"VerifyMobileVC", "AddWatchVC", "Location2VC", "SettingVC"})
            registry.add(name,
                         [this, name] { return std::make_shared<support::RecordingScreen>(name, log); });
        // Member initializers run before the constructor body, so `opener` already holds its
        // RecordingUrlOpener here.
        kit::Application::shared().setUrlOpener(opener);
    }

    // A signed-in user with the watches (serials); the first is current.
    void signIn(const std::vector<std::string>& serials) {
        FuncPublic::SaveDictionary(Json{{"userid", 7}, {"mobilenumber", "13800000000"}, {"nickname", "妈妈"}},
                                   StoreKey::kUser);
        // Watch i goes under copyUserWatchs(i); for example, signIn({"SN1", "SN2"}) stores SN1 at
        // index 0 and SN2 at index 1, makes SN1 current and stores the count "2".
        for (std::size_t i = 0; i < serials.size(); ++i)
            FuncPublic::SaveDictionary(watch(serials[i]), StoreKey::copyUserWatchs(static_cast<int>(i)));
        // With an empty list, no current watch is stored, but kWatchCount is still written, as
        // "0".
        if (!serials.empty())
            FuncPublic::SaveDictionary(watch(serials[0]), StoreKey::kCurrentWatch);
        FuncPublic::SaveDefaultInfo(std::to_string(serials.size()), StoreKey::kWatchCount);
    }
    static Json watch(const std::string& serial) {
        // The nickname is a fixed prefix followed by the serial, so every watch gets a different
        // nickname.
        return Json{{"sn", serial},
                    {"badynick", "宝宝" + serial},
                    {"mobilename", "138-0000*1#"},
                    {"watchphonenumber", "+8613900000000"}};
    }
    void makeCurrent(const std::string& serial) {
        // Only the current watch changes; the indexed list and the count keep what signIn stored,
        // so the serial need not be among them.
        FuncPublic::SaveDictionary(watch(serial), StoreKey::kCurrentWatch);
    }

    std::shared_ptr<RootMessageViewVC> launch() {
        // A new AppDelegate on each call, installed as the delegate before launch so that the
        // launch goes through it.
        delegate = std::make_shared<AppDelegate>();
        kit::Application::shared().setDelegate(delegate);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(kit::Application::shared().launch());
        runPending();
        // Null when the root is not a RootMessageViewVC; callers ASSERT_TRUE on the result before
        // using it.
        return std::dynamic_pointer_cast<RootMessageViewVC>(delegate->root);
    }
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        // Bottom to top: the root gives "Root", a RecordingScreen gives its name, and anything
        // else gives "?". For example, {"Root", "VerifyMobileVC"} after the root opens that
        // screen.
        for (const auto& screen : delegate->root->navigationController()->viewControllers()) {
            if (auto recording = std::dynamic_pointer_cast<support::RecordingScreen>(screen))
                names.push_back(recording->name());
            else
                names.push_back(std::dynamic_pointer_cast<RootMessageViewVC>(screen) ? "Root" : "?");
        }
        return names;
    }
    static std::vector<std::string> texts(const RootMessageViewVC& screen) {
        std::vector<std::string> result;
        // Texts in the screen's messageDatas order.
        for (const auto& message : screen.messageDatas())
            result.push_back(message->messageTxt);
        return result;
    }
    // Stores messages "<serial>-1" (oldest) to "<serial>-count", a minute apart.
    void storeHistory(const std::string& serial, int count) {
        MessageDao dao;
        // Written through a MessageDao, so the screen sees them only by reading the database;
        // message 3, for example, gets sendTime 1000 + 180 = 1180.
        for (int i = 1; i <= count; ++i) {
            Message message;
            message.direct = Message::kReceivedText;
            message.equipmentId = serial;
            message.messageTxt = serial + "-" + std::to_string(i);
            message.sendTime = 1000 + 60 * i;
            dao.createMessage(message);
        }
    }
    static void pushMessage(const std::string& type, Json extras) {
        extras["type"] = type;
        // The type goes inside the extras, which are wrapped under "extras" and delivered as a
        // remote notification; no pending work is run here.
        kit::Application::shared().receiveRemoteNotification(Json{{"extras", extras}});
    }
    // Launches and checks where the home screen leads.
    void expectRoute(const std::vector<std::string>& expected, bool bottomBar) {
        ASSERT_TRUE(launch());
        // Time moves on by one unit, so work due within it runs before the stack is read.
        advance(1);
        EXPECT_EQ(stack(), expected);
        // The bottom bar counts as shown when FuncPublic's shared downVC is non-null.
        EXPECT_EQ(static_cast<bool>(FuncPublic::SharedFuncPublic().downVC), bottomBar);
    }
    static std::shared_ptr<platform::RefreshHeader> header(RootMessageViewVC& screen) {
        // Only the chat view's direct subviews are searched, and the result is null when none is a
        // RefreshHeader.
        for (const auto& view : screen.chatView()->subviews())
            if (auto found = std::dynamic_pointer_cast<platform::RefreshHeader>(view))
                return found;
        return nullptr;
    }
    void pull(RootMessageViewVC& screen) {
        header(screen)->pull();
        runPending();
    }
    // Switches to text mode when needed, types the text and presses return.
    void typeAndReturn(RootMessageViewVC& screen, const std::string& text) {
        if (screen.wordTxt()->isHidden())
            dynamic_cast<kit::Button&>(*screen.view()->viewWithTag(RootMessageViewVC::kCallBtnTag)).tap();
        // A fatal failure here returns only from this helper, not from the calling test.
        ASSERT_TRUE(screen.wordTxt()->becomeFirstResponder());
        screen.wordTxt()->setText(text);
        screen.wordTxt()->pressReturn();
        runPending();
    }
    std::string topToast(RootMessageViewVC& screen) {
        auto toast = platform::ToastQueue::shared().current(*screen.view());
        // Empty when no toast is showing on this screen's view.
        return toast ? toast->message() : "";
    }

    // Shared with every RecordingScreen that the constructor's factories create.
    std::shared_ptr<support::CallbackLog> log = std::make_shared<support::CallbackLog>();
    std::shared_ptr<kit::RecordingUrlOpener> opener = std::make_shared<kit::RecordingUrlOpener>();
    std::shared_ptr<AppDelegate> delegate;
};

} // namespace chattest
