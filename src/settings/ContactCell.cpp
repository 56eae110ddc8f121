/*
 * Lays out one phone-book row: an avatar, a name with an optional administrator tag, an authority
 * icon with the number after it, and an edit button. setContact fills the row, then fits the name
 * and number widths to whether the role tag and the edit button show. The edit button pushes
 * EditContactVC, and a long press shows a menu whose items depend on the viewer's rights. The
 * owning screen is held weakly, so both actions do nothing once it is gone.
 */
#include "settings/ContactCell.h"

#include "common/FuncPublic.h"
#include "kit/LongPressGestureRecognizer.h"
#include "settings/EditContactVC.h"
#include "settings/SettingsLook.h"

namespace {
constexpr double kTextLeft = 62;
constexpr double kTypeImageHeight = 15;
constexpr double kTypeImageTop = 36;
constexpr double kGap = 5;
const kit::Rect kEditFrame{250, 15, 56, 30};
} // namespace

ContactCell::ContactCell(std::weak_ptr<kit::ViewController> owner)
    : kit::TableViewCell(Style::Default, kReuseIdentifier), m_owner(std::move(owner)) {
    setSelectionStyle(SelectionStyle::None);
    kit::View& content = contentView();
    headImage = std::make_shared<kit::ImageView>(kit::Rect{12, 10, 40, 40});
    nameLabel = std::make_shared<kit::Label>(kit::Rect{kTextLeft, 8, 120, 22});
    nameLabel->setFont(kit::Font::systemFont(16));
    roleLabel = std::make_shared<kit::Label>(kit::Rect{186, 8, 56, 22});
    roleLabel->setFont(kit::Font::systemFont(12));
    roleLabel->setTextColor(kit::Color::rgb(255, 140, 0));
    typeImage = std::make_shared<kit::ImageView>(kit::Rect{kTextLeft, kTypeImageTop, 15, kTypeImageHeight});
    phoneLabel = std::make_shared<kit::Label>(kit::Rect{kTextLeft + 15 + kGap, 33, 160, 20});
    phoneLabel->setFont(kit::Font::systemFont(13));
    phoneLabel->setTextColor(kit::Color::gray(0.45));
    editBtn = std::make_shared<kit::Button>(kEditFrame);
    editBtn->setTitle("编辑");
    editBtn->setTitleColor(kit::Color::white());
    editBtn->titleLabel().setFont(kit::Font::systemFont(14));
    editBtn->setBackgroundColor(SettingsLook::accent());
    editBtn->setCornerRadius(2);
    editBtn->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { editClick(sender); });
    for (const kit::ViewPtr& view :
         {kit::ViewPtr(headImage), kit::ViewPtr(nameLabel), kit::ViewPtr(roleLabel), kit::ViewPtr(typeImage),
          kit::ViewPtr(phoneLabel), kit::ViewPtr(editBtn)})
        content.addSubview(view);

    auto press = std::make_shared<kit::LongPressGestureRecognizer>();
    press->addTarget([this](kit::GestureRecognizer& recognizer) {
        // Only the Began state opens the menu, so a held press does not reopen it on later state
        // changes.
        if (recognizer.state() == kit::GestureRecognizer::State::Began)
            showMenu();
    });
    addGestureRecognizer(std::move(press));
}

void ContactCell::setContact(const Contact& contact, const Rights& rights) {
    m_contact = contact;
    m_rights = rights;
    roleLabel->setText(contact.isAdministrator() ? "管理员" : "");
    // The edit button shows for an administrator viewer, and for the viewer's own entry, which is
    // matched by phone number against rights.mobilenumber.
    editBtn->setHidden(!(rights.administrator || contact.phone == rights.mobilenumber));
    nameLabel->setText(contact.name);
    // placeName has to come after the role text and the button's hidden state are set, because it
    // reads both; placeTypeImage reads the button through textEnd in the same way.
    placeName();
    phoneLabel->setText(contact.phone);
    // The position-and-calls icon gets width 30 and the calls icon 15, and any authority other
    // than kPositionAndCalls gets the calls icon.
    if (contact.authority == Contact::kPositionAndCalls) {
        typeImage->setImage(kit::Image::named("ic_member_group_all.png"));
        placeTypeImage(30);
    } else {
        typeImage->setImage(kit::Image::named("ic_member_group_call.png"));
        placeTypeImage(15);
    }
    headImage->setImage(contact.avatar());
}

// The name takes its line up to what shows after it: the role, else the edit button, else the row's end
// (where the edit button ends).
void ContactCell::placeName() {
    // With no role and the button shown, right is 245 and the name is 183 wide; with the role it
    // ends at 181 and is 119 wide; with no role and the button hidden it runs to 306.
    const double right = roleLabel->text().empty() ? textEnd() : roleLabel->frame().x - kGap;
    kit::Rect name = nameLabel->frame();
    name.width = right - kTextLeft;
    nameLabel->setFrame(name);
}

// The number follows the authority icon and stops before the edit button, as the name does.
void ContactCell::placeTypeImage(double width) {
    typeImage->setFrame({kTextLeft, kTypeImageTop, width, kTypeImageHeight});
    kit::Rect phone = phoneLabel->frame();
    // For width 30 the number starts at 97 and, with the button shown, is 148 wide; for width 15
    // it starts at 82 and is 163 wide.
    phone.x = kTextLeft + width + kGap;
    phone.width = textEnd() - phone.x;
    phoneLabel->setFrame(phone);
}

double ContactCell::textEnd() const {
    return editBtn->isHidden() ? kEditFrame.maxX() : kEditFrame.x - kGap;
}

void ContactCell::editClick(kit::Control&) {
    // m_contact is the entry last given to setContact.
    const auto owner = m_owner.lock();
    if (!owner)
        return;
    auto editor = std::make_shared<EditContactVC>();
    editor->setContact(m_contact);
    FuncPublic::PushAnimation(*owner, std::move(editor));
}

void ContactCell::showMenu() {
    const auto owner = m_owner.lock();
    if (!owner)
        return;
    std::vector<platform::EditMenu::Item> items;
    if (m_rights.administrator) {
        // An administrator viewer may transfer to any entry that is not already the administrator
        // and may delete any entry, and every viewer gets the call item.
        if (!m_contact.isAdministrator())
            items.push_back({kTransferItem, transferBlock});
        items.push_back({kDeleteItem, delBlock});
    }
    items.push_back({kCallItem, callBlock});
    // Each long press builds a new menu, which replaces the one held before.
    menuController = std::make_shared<platform::EditMenu>(std::move(items));
    kit::View& host = *owner->view();
    // The cell's bounds, converted into the owner's view coordinates, place the menu over this
    // row.
    menuController->showIn(host, convertRect(bounds(), &host));
}
