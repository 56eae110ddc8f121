#pragma once

#include "SettingsScreenTest.h"
#include "kit/Button.h"
#include "kit/LongPressGestureRecognizer.h"
#include "kit/TableView.h"
#include "platform/EditMenu.h"
#include "platform/NoticeView.h"
#include "settings/ContactCell.h"
#include "settings/ContactVC.h"

#include <memory>
#include <string>
#include <vector>

namespace support {

// An entry as the server lists it.
inline std::string entry(const std::string& id, const std::string& name, const std::string& phone,
                         int userType = 0, int authority = 1, int type = 1, int iconpath = 0) {
    return R"({"maillistid":")" + id + R"(","name":")" + name + R"(","phone":")" + phone +
           R"(","userType":)" + std::to_string(userType) + R"(,"authority":)" + std::to_string(authority) +
           R"(,"type":)" + std::to_string(type) + R"(,"iconpath":)" + std::to_string(iconpath) +
           R"(,"createdatetime":"2015-06-01 10:00"})";
}

// Fixture for the phone book: its list answered by the test server, its rows, and their edit menus.
class PhoneBookScreenTest : public SettingsScreenTest {
protected:
    static constexpr const char* kList = "MaillistAction_getMaillistByWatchId.action";

    // The phone book pushed on screen, its list answered with `reply`.
    std::shared_ptr<ContactVC> openPhoneBook(const std::string& reply) {
        server.reply(kList, ScriptedReply::json(reply));
        const std::size_t before = server.requestCount();
        auto book = std::make_shared<ContactVC>();
        nav->pushViewController(book, false);
        settle(before + 1);
        return book;
    }

    static ContactCell& row(ContactVC& book, int index) {
        return dynamic_cast<ContactCell&>(*book.table().cellForRow({0, index}));
    }
    static std::vector<std::string> names(ContactVC& book) {
        std::vector<std::string> shown;
        for (int i = 0; i < book.table().numberOfRows(0); ++i)
            shown.push_back(row(book, i).nameLabel->text());
        return shown;
    }

    // A finger held on the row: its edit menu, or nullptr when none shows.
    static std::shared_ptr<platform::EditMenu> holdRow(ContactVC& book, int index) {
        ContactCell& cell = row(book, index);
        for (const auto& recognizer : cell.gestureRecognizers()) {
            if (auto press = std::dynamic_pointer_cast<kit::LongPressGestureRecognizer>(recognizer))
                press->longPress();
        }
        return menuOn(book);
    }
    static std::shared_ptr<platform::EditMenu> menuOn(ContactVC& book) {
        for (const auto& view : book.view()->subviews()) {
            if (auto menu = std::dynamic_pointer_cast<platform::EditMenu>(view))
                return menu;
        }
        return nullptr;
    }
    static std::vector<std::string> titles(const platform::EditMenu& menu) {
        std::vector<std::string> shown;
        for (const auto& item : menu.items())
            shown.push_back(item.title);
        return shown;
    }
    // Taps the menu's item with that title, as a finger does.
    static void tapItem(platform::EditMenu& menu, const std::string& title) {
        for (const auto& view : menu.subviews()) {
            auto button = std::dynamic_pointer_cast<kit::Button>(view);
            if (button && button->currentTitle() == title) {
                button->tap();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << title;
    }

    // The same pixels as the bundle image of that name.
    static bool isBundleImage(const kit::ImagePtr& image, const std::string& name) {
        const auto bundled = kit::Image::named(name);
        return image && bundled && image->size() == bundled->size() && image->rgba() == bundled->rgba();
    }

    // The text of the brief notice on the screen, "" when none.
    static std::string noticeOn(kit::ViewController& screen) {
        auto notice = std::dynamic_pointer_cast<platform::NoticeView>(screen.view()->viewWithTag(80001));
        return notice ? notice->text() : std::string();
    }
};

} // namespace support
