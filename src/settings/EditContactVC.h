#pragma once

#include "common/PendingRequest.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Json.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"
#include "platform/ActionSheet.h"
#include "settings/Contact.h"

#include <memory>

// Adds an entry to the watch's phone book or changes one: name, number, one of seven avatars and, for a
// new contact, its authority (calls only, or position and calls).
class EditContactVC : public kit::ViewController, public platform::ActionSheetDelegate {
public:
    static constexpr const char* kAddAction = "MaillistAction_addMaillist.action";
    static constexpr const char* kUpdateAction = "MaillistAction_updateMaillist.action";

    // The opener hands the entry over; the screen keeps its own copy (without the role).
    void setContact(const Contact& entry);
    // The same from the values handed over: the entry's dictionary, with "watchid" for a new one.
    void setHandOver(const kit::Json& values);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // control1 opens the avatar chooser, control4 the authority sheet, saveBtn saves.
    void click(kit::Control& sender);
    void actionSheet(platform::ActionSheet& actionSheet, int buttonIndex) override;
    // Fills the controls from the entry.
    void updateContactView();
    void updateContacts();
    void conatctsReturnInfo(kit::Json& obj);
    void PressBack(kit::Control& sender);

    Contact contact;
    std::shared_ptr<kit::ScrollView> scrollView;
    std::shared_ptr<kit::ImageView> headImage;
    // The avatar row.
    std::shared_ptr<kit::Control> control1;
    // The name and number rows; they only frame their fields.
    std::shared_ptr<kit::Control> control2;
    std::shared_ptr<kit::Control> control3;
    // The authority row.
    std::shared_ptr<kit::Control> control4;
    std::shared_ptr<kit::Button> saveBtn;
    // The name.
    std::shared_ptr<kit::TextField> relationLabel;
    // The number.
    std::shared_ptr<kit::TextField> phoneLabel;
    // The authority's text.
    std::shared_ptr<kit::Label> typeLabel;

private:
    // The typed name and number go into the entry, so that they survive a trip to the avatar chooser.
    void keepTypedText();
    std::shared_ptr<kit::Control> addRow(double top, double height, const std::string& caption);

    std::shared_ptr<platform::ActionSheet> m_authoritySheet;
    PendingRequest m_save;
};
