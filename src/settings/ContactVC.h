#pragma once

#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "platform/DropDownMenu.h"
#include "settings/Contact.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
class TableView;
} // namespace kit

// "联系人": the current watch's phone book, kept on the server. Everyone can call an entry and edit
// their own; the administrator adds entries (ten at most) through a drop-down menu, edits and deletes
// every entry and can hand the administrator role to another member.
class ContactVC : public kit::ViewController,
                  private kit::TableViewDataSource,
                  private kit::TableViewDelegate {
public:
    static constexpr std::size_t kLimit = 10;
    static constexpr const char* kListAction = "MaillistAction_getMaillistByWatchId.action";
    static constexpr const char* kDeleteAction = "MaillistAction_delMaillist.action";
    static constexpr const char* kTransferAction = "UserAction_turnToadmin.action";

    ~ContactVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getContacts();
    void conatctsReturnInfo(kit::Json& obj);
    void delContacts(const std::string& maillistid);
    void delConatctsReturnInfo(kit::Json& obj);
    void transferAdmin(const Contact& contact);
    void transferReturnInfo(kit::Json& obj);
    // A new entry of the type (1 a contact, 2 a watch friend) in the editor.
    void addContacts(unsigned type);
    // The bar's add button: opens or closes the add menu.
    void toggleMenu(kit::Control& sender);
    void PressBack(kit::Control& sender);

    // The entries as the server listed them.
    const std::vector<kit::Json>& contacts() const { return contacts_; }
    const std::string& watchid() const { return watchid_; }
    kit::TableView& table() { return *m_table; }
    platform::DropDownMenu& addMenu() { return *m_menu; }

private:
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(contacts_.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override;
    // Stores the current watch with "usertype" "2" wherever it is kept.
    static void storeHandedOver(const std::string& watchid);

    std::vector<kit::Json> contacts_;
    std::string watchid_;
    std::shared_ptr<kit::TableView> m_table;
    std::shared_ptr<platform::DropDownMenu> m_menu;
};
