#pragma once

#include "common/FuncPublic.h"
#include "kit/Button.h"
#include "kit/PickerView.h"
#include "kit/Runtime.h"
#include "platform/AlertPresenter.h"
#include "platform/AlertView.h"
#include "support/ScreenServerTest.h"

#include <memory>
#include <string>
#include <vector>

namespace account_test {

// A stored watch record, texts only.
inline kit::Json watchRecord(const std::string& watchid, const std::string& nick,
                             const std::string& usertype = "1") {
    return {{"sn", "SN-" + watchid}, {"watchid", watchid}, {"badynick", nick}, {"usertype", usertype}};
}

// Fixture for the screens that bind watches and manage their members: the screen-server fixture, with the
// notifications these screens post recorded, and the ways a person reaches their controls.
class BindingScreenTest : public support::ScreenServerTest {
protected:
    BindingScreenTest() {
        for (const char* name : {"SetService", "CancelService", "GotoRoot"})
            m_tokens.push_back(runtime.notificationCenter().addObserver(
                name, [this, name](const auto&) { posted.push_back(name); }));
    }

    // The control with the tag somewhere in the screen's view.
    template <class Control = kit::Button>
    std::shared_ptr<Control> tagged(kit::ViewController& screen, int tag) {
        auto found = std::dynamic_pointer_cast<Control>(screen.view()->viewWithTag(tag));
        EXPECT_TRUE(found) << "tag " << tag;
        return found;
    }

    // The first button showing the title in the view.
    static std::shared_ptr<kit::Button> button(kit::View& view, const std::string& title) {
        if (auto found = dynamic_cast<kit::Button*>(&view); found && found->title() == title)
            return std::static_pointer_cast<kit::Button>(found->shared_from_this());
        for (const auto& subview : view.subviews())
            if (auto found = button(*subview, title))
                return found;
        return nullptr;
    }

    // The screen's wheel, when its pickers are built.
    static kit::PickerView* wheel(kit::ViewController& screen) {
        for (const auto& subview : screen.view()->subviews())
            if (auto* picker = dynamic_cast<kit::PickerView*>(subview.get()))
                return picker;
        return nullptr;
    }

    // The message of the newest alert on screen ("" when none).
    static std::string alertMessage() {
        const auto alert =
            std::dynamic_pointer_cast<platform::AlertView>(platform::AlertPresenter::shared().topmost());
        return alert ? alert->message() : std::string();
    }

    static std::string stored(const std::string& key, const std::string& entry) {
        return FuncPublic::IsNull(FuncPublic::GetDefaultInfo(key), entry);
    }

    std::vector<std::string> posted;

private:
    std::vector<kit::ObserverToken> m_tokens;
};

} // namespace account_test
