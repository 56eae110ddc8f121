#pragma once

#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TableViewCell.h"
#include "kit/ViewController.h"
#include "platform/EditMenu.h"
#include "settings/Contact.h"

#include <functional>
#include <memory>
#include <string>

// A row of the phone book: avatar, name with the administrator's role, the authority icon and the
// number, and an edit button for those who may edit the entry. A long press shows the edit menu over
// the row: hand-over and delete for the administrator, the call for everyone.
class ContactCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ContactCell";
    static constexpr double kHeight = 60;
    static constexpr const char* kTransferItem = "转让管理员";
    static constexpr const char* kDeleteItem = "删除";
    static constexpr const char* kCallItem = "打电话";

    // What the signed-in member may do with the row.
    struct Rights {
        bool administrator = false;
        // The member's own mobile number: that entry is theirs to edit.
        std::string mobilenumber;
    };

    // The owner is the screen that shows the table; the cell opens the editor from it.
    explicit ContactCell(std::weak_ptr<kit::ViewController> owner);

    void setContact(const Contact& contact, const Rights& rights);
    const Contact& contact() const { return m_contact; }

    void editClick(kit::Control& sender);
    // The edit menu over the row, as a long press shows it when it begins. Its items run the handlers
    // the row had when the menu opened, so that a reused cell cannot act on another entry.
    void showMenu();

    // Set by the screen for each row.
    std::function<void()> callBlock;
    std::function<void()> delBlock;
    std::function<void()> transferBlock;

    std::shared_ptr<kit::ImageView> headImage;
    std::shared_ptr<kit::Label> nameLabel;
    std::shared_ptr<kit::Label> roleLabel;
    std::shared_ptr<kit::Label> phoneLabel;
    std::shared_ptr<kit::ImageView> typeImage;
    std::shared_ptr<kit::Button> editBtn;
    // The menu shown last, while it shows.
    std::shared_ptr<platform::EditMenu> menuController;

private:
    void placeName();
    // The authority icon is 30 wide for position and calls, 15 for calls only; the number follows it.
    void placeTypeImage(double width);
    // Where the texts of the row end: before the edit button while it shows.
    double textEnd() const;

    Contact m_contact;
    Rights m_rights;
    std::weak_ptr<kit::ViewController> m_owner;
};
